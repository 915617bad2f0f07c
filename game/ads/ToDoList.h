#pragma once
// The ads integration checklist as data ("content/ads/ToDoList.json"), shown in the ads test
// panel: a title and items, each a line of text that is checked or not. The operations are the
// checklist editor's: add, ask before deleting, delete, move, sort unchecked first, all done.
#include <string>
#include <vector>

namespace qm {

class ToDoList {
public:
    struct TextObject {
        enum class State : int { UnChecked = 0, Done = 1 };
        std::string s = "empty content item";
        State state = State::UnChecked;
        bool show = true;
        bool deleteQuestion = false;
    };

    std::string title = "Tallwick Ads To Do List";
    std::vector<TextObject> textList;

    // The checklist of a file; a missing or unreadable file (one log line) or an empty list gives
    // a list with one new item, as a freshly made asset has.
    static ToDoList Load(const std::string& path);
    static std::string DefaultPath();
    static constexpr std::size_t kMaxItems = 200;

    void CreateNewText();
    void RequestDelete(int id);
    void DeleteText(int id);
    // Unchecked first; equal items keep their order.
    void SortText();
    void MoveUp(int id);
    void MoveDown(int id);
    bool AllDone() const;
    void ResetAll();
    void FillAll();

private:
    bool valid(int id) const { return id >= 0 && id < int(textList.size()); }
};

}  // namespace qm
