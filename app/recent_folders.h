#pragma once
// The project folders opened last, newest first, kept in the per-user store so that the File menu
// offers them again in the next session.

#include <string>
#include <vector>

#include "platform/user_store.h"

namespace vantix::app {

class RecentFolders {
public:
    static constexpr std::size_t kMaximum = 8;

    explicit RecentFolders(platform::UserStore* store) : store(store) {}

    std::vector<std::string> List() const;
    // Puts the folder first; an entry naming it already moves, the oldest beyond the maximum goes.
    void Add(const std::string& folder);

private:
    platform::UserStore* store;
};

}  // namespace vantix::app
