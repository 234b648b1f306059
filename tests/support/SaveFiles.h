#pragma once
// The files of the save package's current save, for tests that damage them by hand.
#include <string>

#include "engine/platform/AtomicFile.h"
#include "engine/save/SavePackage.h"

/// The file of `root` ("Player") in the current generation of the save.
inline std::string CurrentSaveFile(const std::string& root) {
    const std::string pointer = *AtomicFile::Read(SavePackage::folder() + "/current");
    const auto start = pointer.find("gen-"), end = pointer.find('\n');
    return SavePackage::folder() + "/" + pointer.substr(start, end - start) + "/" + root + ".json";
}
