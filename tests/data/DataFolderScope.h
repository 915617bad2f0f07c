#pragma once
// A fresh persistent data folder for one test, removed afterwards. Waits for the background
// save writer first, so no write lands in the next test's folder.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/DataFolder.h"
#include "engine/core/Prefs.h"
#include "game/data/SaveLoadData.h"

struct DataFolderScope {
    std::filesystem::path dir;

    DataFolderScope() {
        std::string tpl = (std::filesystem::temp_directory_path() / "qm-data-XXXXXX").string();
        dir = ::mkdtemp(tpl.data());
        qm::DataFolder::setOverride(dir);
        qm::Prefs::reload();
    }
    ~DataFolderScope() {
        SaveLoadData::flush();
        qm::DataFolder::clearOverride();
        qm::Prefs::reload();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path save() const { return dir / SaveLoadData::fileName; }
    // Files in the folder whose name contains `part`.
    int count(const std::string& part) const {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(dir))
            n += e.path().filename().string().find(part) != std::string::npos;
        return n;
    }
};
