#pragma once
// How the save package protects its files. Every root is encrypted with AES-256-GCM under a key
// derived from `password`, so a file edited or swapped by hand reads as damaged.
#include <string>

struct SaveSettings {
    std::string password;

    /// The game's settings: the password is the preference "savePassword" when it is set, else
    /// the device's model name immediately followed by its unique identifier.
    static SaveSettings Device();
};
