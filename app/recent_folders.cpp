/*
 * Keeps up to kMaximum folders, newest first, in the per-user store as values Folder1 onward under
 * one key. List reads them in order; Add rewrites the whole list.
 */
#include "app/recent_folders.h"

#include <algorithm>

namespace vantix::app {
namespace {

constexpr const char* kKey = "Software\\Vantix Software\\Vantix Editor\\Recent Project Folders";

// One-based: index 0 is Folder1.
std::string ValueName(std::size_t index) { return "Folder" + std::to_string(index + 1); }

}  // namespace

std::vector<std::string> RecentFolders::List() const {
    std::vector<std::string> folders;
    if (!store) return folders;
    for (std::size_t i = 0; i < kMaximum; ++i)
        if (auto folder = store->GetString(kKey, ValueName(i)); folder && !folder->empty()) folders.push_back(*folder);
    return folders;
}

void RecentFolders::Add(const std::string& folder) {
    if (!store || folder.empty()) return;
    std::vector<std::string> folders = List();
    // Compared as exact strings, so another spelling of the same folder counts as a new entry.
    folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
    folders.insert(folders.begin(), folder);
    if (folders.size() > kMaximum) folders.resize(kMaximum);
    // Slots beyond the list are deleted, so an older entry cannot reappear. Adding B to [A, B]
    // writes Folder1 B and Folder2 A, and deletes Folder3 to Folder8.
    for (std::size_t i = 0; i < kMaximum; ++i) {
        if (i < folders.size())
            store->SetString(kKey, ValueName(i), folders[i]);
        else
            store->DeleteValue(kKey, ValueName(i));
    }
}

}  // namespace vantix::app
