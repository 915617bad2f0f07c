/*
 * Reads the checklist from JSON with a default for whatever is absent or of the wrong type, and
 * edits it in memory; nothing here writes the file back. Items are addressed by their current
 * index, so an id is good only until the next delete, move or sort. The editing methods that take
 * an id ignore one out of range.
 */
#include "game/ads/ToDoList.h"

#include <algorithm>
#include <utility>

#include "engine/core/AtomicFile.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace qm {

std::string ToDoList::DefaultPath() {
    return ContentFolder::file("ads/ToDoList.json");
}

ToDoList ToDoList::Load(const std::string& path) {
    ToDoList list;
    std::string text, why;
    std::optional<JsonReader::Json> doc;
    // Parsing is tried only after a successful read, so why holds the reason of the step that
    // failed.
    if (readWholeFile(path, text, &why)) doc = JsonReader::parse(text, &why);
    if (doc && doc->is_object()) {
        if (auto t = doc->find("title"); t != doc->end() && t->is_string())
            list.title = t->get<std::string>();
        if (auto items = doc->find("textList"); items != doc->end() && items->is_array()) {
            for (const auto& e : *items) {
                // Entries that are not objects are skipped without counting towards kMaxItems;
                // once the list is full the rest are passed over.
                if (!e.is_object() || list.textList.size() >= kMaxItems) continue;
                TextObject o;
                auto flag = [&](const char* key, bool fallback) {
                    auto it = e.find(key);
                    return it != e.end() && it->is_boolean() ? it->get<bool>() : fallback;
                };
                if (auto it = e.find("s"); it != e.end())
                    if (auto s = JsonReader::text(*it)) o.s = *s;
                // Only the integer 1 means done; true, "1" or 2 leave the item unchecked.
                if (auto it = e.find("state");
                    it != e.end() && it->is_number_integer() && it->get<int>() == 1)
                    o.state = TextObject::State::Done;
                o.show = flag("show", true);
                o.deleteQuestion = flag("deleteQuestion", false);
                list.textList.push_back(std::move(o));
            }
        }
    } else {
        Log::warning("ads",
                     "checklist " + path + " not read: " + (doc ? std::string("not a JSON object") : why));
    }
    // This also covers a file that was read well but gave no items, so the result always has at
    // least one.
    if (list.textList.empty()) list.CreateNewText();
    return list;
}

void ToDoList::CreateNewText() {
    textList.push_back(TextObject{});
}

void ToDoList::RequestDelete(int id) {
    if (valid(id)) textList[std::size_t(id)].deleteQuestion = true;
}

void ToDoList::DeleteText(int id) {
    // Later items move down by one: after deleting id 2, the former id 3 is id 2.
    if (valid(id)) textList.erase(textList.begin() + id);
}

void ToDoList::SortText() {
    // Adjacent swaps of strictly smaller states only: stable, like the editor's own sort.
    for (std::size_t pass = 0; pass < textList.size(); ++pass)
        for (std::size_t i = 0; i + 1 < textList.size(); ++i)
            if (int(textList[i + 1].state) < int(textList[i].state)) std::swap(textList[i], textList[i + 1]);
}

void ToDoList::MoveUp(int id) {
    if (valid(id) && id > 0) std::swap(textList[std::size_t(id)], textList[std::size_t(id - 1)]);
}

void ToDoList::MoveDown(int id) {
    // Both checks are needed: id -1 would pass valid(id + 1) whenever the list has an item. The
    // last item has no successor and stays.
    if (valid(id) && valid(id + 1)) std::swap(textList[std::size_t(id)], textList[std::size_t(id + 1)]);
}

// Hidden items count as well, and an empty list counts as all done.
bool ToDoList::AllDone() const {
    return std::all_of(textList.begin(), textList.end(),
                       [](const TextObject& t) { return t.state == TextObject::State::Done; });
}

void ToDoList::ResetAll() {
    for (TextObject& t : textList) t.state = TextObject::State::UnChecked;
}

void ToDoList::FillAll() {
    for (TextObject& t : textList) t.state = TextObject::State::Done;
}

}  // namespace qm
