#pragma once
// The headless set of platform services, for tests and the command line.

#include <memory>
#include <string>

#include "platform/platform.h"

namespace vantix::platform {

class HotKeySystem;

struct HeadlessPlatformOptions {
    // The per-user store's file; empty keeps the store in memory.
    std::string storeFilePath;
    // Starts real programs (PosixShell) instead of recording requests (RecordingShell).
    bool bRealShell = false;
    // Shared by the platforms of editors that compete for hot keys; a new one when empty.
    std::shared_ptr<HotKeySystem> hotKeySystem;
    // The add-in's folder when $VANTIX_HOME is not set; the source tree's share/ when empty.
    std::string addInFolder;
};

// A HeadlessUserInterface, a MemoryUserStore or FileUserStore, a HeadlessClipboard, a
// HeadlessSystem, a RecordingShell or PosixShell, HeadlessTimers and HeadlessHotKeys.
Platform MakeHeadlessPlatform(const HeadlessPlatformOptions& options = {});

}  // namespace vantix::platform
