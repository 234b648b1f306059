#pragma once
// The kind of device the game runs on. Several behaviours branch on it (touch controls,
// cursor handling); tests set it to see each branch.
enum class RuntimePlatform { Desktop = 0, Android = 1, IPhone = 2 };

class Platform {
public:
    /// Desktop unless set (by --platform or a test).
    static RuntimePlatform Current();
    static void Set(RuntimePlatform p);
    static bool IsMobile() { return Current() != RuntimePlatform::Desktop; }
    /// "Desktop", "Android" or "IPhone".
    static const char* Name(RuntimePlatform p);
};
