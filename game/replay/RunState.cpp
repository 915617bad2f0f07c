/*
 * Reduces the running game to a few 64-bit digests and carries the data folder between disk and
 * memory. hashState starts a fresh Digest for each subject, so when two runs drift apart the
 * differing field tells which part moved. readDataFolder yields a list that writeDataFolder can
 * put back, and saveProblem tries the save inside such a list without touching the loaded game.
 */
#include "game/replay/RunState.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/customers/AiControllerWaypoints.h"
#include "game/data/GameData.h"
#include "game/data/SaveLoadData.h"
#include "game/data/SaveReader.h"
#include "game/data/nrbf/NrbfWriter.h"
#include "game/gameplay/LiveGame.h"

namespace qm::replay {
namespace {

// 4 MiB (4 << 20 = 4194304 bytes). A failed file_size returns the largest uintmax_t, so a file
// whose size cannot be read counts as too big and is skipped as well.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(4) << 20;

// FNV-1a, 64 bits: a digest, not a defence.
struct Digest {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    // The state carries over between calls: adding "ab" gives the same digest as adding "a" and
    // then "b", while swapping the two changes it.
    void add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
    }
    // Takes the raw float bits without rounding, so the smallest drift in a position changes the
    // digest.
    void add(glm::vec3 v) { add(&v, sizeof v); }
};

}  // namespace

StateHash hashState(Engine& engine, std::int64_t minute) {
    StateHash s;
    s.minute = minute;
    if (const GameData* d = LiveGame::Data()) {
        const std::string bytes = NrbfWriter::write(*d);
        Digest save;
        save.add(bytes.data(), bytes.size());
        s.save = save.h;
        s.cash = double(d->Cash);
    }
    Digest customers;
    // The digest depends on order, so equal runs match only if the engine lists the objects in the
    // same order.
    for (AiControllerWaypoints* c : engine.findObjectsOfType<AiControllerWaypoints>())
        if (c->isActiveAndEnabled()) customers.add(c->transform().position());
    s.customers = customers.h;
    Digest objects;
    for (Rigidbody* b : engine.findObjectsOfType<Rigidbody>())
        if (!b->isKinematic()) objects.add(b->transform().position());
    s.objects = objects.h;
    s.random = Random::fingerprint();
    return s;
}

std::vector<DataFile> readDataFolder() {
    namespace fs = std::filesystem;
    std::vector<DataFile> out;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(DataFolder::path(), ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file(ec) || e.path().extension() == kFileExtension || e.file_size(ec) > kMaxFileBytes)
            continue;
        std::string bytes;
        if (!readWholeFile(e.path().string(), bytes)) continue;
        out.push_back({name, std::move(bytes)});
        if (out.size() == kMaxDataFiles) break;
    }
    // Directory iteration has no specified order; sorting by name makes equal sets of files give
    // equal lists.
    std::sort(out.begin(), out.end(), [](const DataFile& a, const DataFile& b) { return a.name < b.name; });
    return out;
}

bool writeDataFolder(const std::vector<DataFile>& files, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = DataFolder::path();
    fs::create_directories(dir, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() == kFileExtension) continue;
        const std::string name = e.path().filename().string();
        if (std::none_of(files.begin(), files.end(), [&](const DataFile& f) { return f.name == name; }))
            fs::remove(e.path(), ec);
    }
    for (const DataFile& f : files) {
        // The first failure ends the restore: by then the extra files are gone and the files
        // earlier in the list are already replaced.
        const std::string why = writeFileAtomically((dir / f.name).string(), f.bytes);
        if (!why.empty()) {
            error = "cannot restore " + f.name + " in " + dir.string() + ": " + why;
            return false;
        }
    }
    return true;
}

std::string saveProblem(const std::vector<DataFile>& files) {
    for (const DataFile& f : files)
        if (f.name == SaveLoadData::fileName) {
            // Parsed into a throwaway object, so the data behind LiveGame stays as it is.
            GameData data;
            SaveError error;
            if (!SaveReader::read(f.bytes, data, error)) return error.message;
        }
    return {};
}

}  // namespace qm::replay
