/*
 * Assembles the headless set of services, each a headless or recording implementation, with
 * options choosing a file-kept store over one in memory and a real shell over a recording one. The
 * add-in folder comes from the options, else from the installed layout beside the running program,
 * else from the build's source share folder.
 */
#include "platform/headless_platform.h"

#include <filesystem>

#include "platform/file_user_store.h"
#include "platform/headless_system.h"
#include "platform/headless_user_interface.h"
#include "platform/hot_keys.h"
#include "platform/shell.h"
#include "platform/timers.h"

#ifndef VANTIX_SOURCE_SHARE
// A build that defines no source share folder falls back to the empty string here.
#define VANTIX_SOURCE_SHARE ""
#endif

namespace vantix::platform {

namespace {

// An installed program finds its shared files in ../share/vantix beside its own folder; a build
// that was not installed uses the checkout's share/ folder.
std::string DefaultAddInFolder() {
    std::error_code error;
    // Reading /proc/self/exe works on Linux only; elsewhere error is set and the installed layout
    // is not tried.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Trace: a program at /usr/local/bin/vantix looks in /usr/local/share/vantix.
        const std::filesystem::path installed = program.parent_path().parent_path() / "share" / "vantix";
        if (std::filesystem::is_directory(installed, error)) return installed.string();
    }
    return VANTIX_SOURCE_SHARE;
}

}  // namespace

Platform MakeHeadlessPlatform(const HeadlessPlatformOptions& options) {
    Platform platform;
    platform.ui = std::make_shared<HeadlessUserInterface>();
    // An empty path keeps every setting in memory for the life of the platform.
    if (options.storeFilePath.empty())
        platform.store = std::make_shared<MemoryUserStore>();
    else
        platform.store = std::make_shared<FileUserStore>(options.storeFilePath);
    platform.clipboard = std::make_shared<HeadlessClipboard>();
    platform.system =
        std::make_shared<HeadlessSystem>(options.addInFolder.empty() ? DefaultAddInFolder() : options.addInFolder);
    if (options.bRealShell)
        platform.shell = std::make_shared<PosixShell>();
    else
        platform.shell = std::make_shared<RecordingShell>();
    platform.timers = std::make_shared<HeadlessTimers>();
    // Passing the options' hot key system lets several platforms share one; an empty pointer is
    // handed on as it is.
    platform.hotKeys = std::make_shared<HeadlessHotKeys>(options.hotKeySystem);
    platform.forms = std::make_shared<HeadlessFormHost>();
    return platform;
}

}  // namespace vantix::platform
