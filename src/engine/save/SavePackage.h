#pragma once
// The save package: one encrypted SaveDocument per root, stored as "<root>.json" in the folder
// "QuickSave" of the data folder. Every write lands in a new generation of the whole save that
// replaces the previous one in a single rename, so a crash or a kill at any moment leaves either
// the old save or the new one; the generation before the current one is kept as the backup.
//
//   settings      Configure (password; the key is derived once per session), settings
//   reading       FileExists("Shops.json"), KeyExists, Load<T>, ReadRoot: the current save plus
//                 whatever the open save has written; a damaged root logs an error and reads empty
//   checking      Roots, DamagedRoots: whether the current save opens whole
//   writing       Save<T>(key, value, root), Edit / Store (a whole root), DeleteKey, DeleteFile,
//                 DeleteAll (a new game). Outside BeginSave..CommitSave each call is a whole save
//                 of its own (a new generation): wrap the writing of a world in BeginSave/CommitSave.
//   whole save    BeginSave, then the writes, then CommitSave (all-or-nothing) or AbandonSave
//   backup        RestoreBackup: the previous save becomes the current one again
//   tests         SetFailureHook fails a chosen step of a commit; Reset forgets the session,
//                 Reopen only what it read of the folder
//
// Layout on disk: "QuickSave/current" names the current generation folder (and the backup's),
// each generation folder ("QuickSave/gen-000007/") holds the "<root>.json" files. Files are never
// changed in place: a root that a save does not touch is copied into the new generation, so the
// current save and the backup share no file. A damaged or missing pointer falls back to the
// newest generation whose roots all open.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/save/SaveDocument.h"
#include "engine/save/SaveSettings.h"

class SavePackage {
public:
    // ---- settings -----------------------------------------------------------------------
    /// Uses `settings` from now on. Without a call the package uses SaveSettings::Device().
    static void Configure(const SaveSettings& settings);
    static const SaveSettings& settings();

    // ---- reading ------------------------------------------------------------------------
    /// True when the root file `fileName` ("Player.json") exists in the save.
    static bool FileExists(const std::string& fileName);
    /// True when `root` exists and holds `key`.
    static bool KeyExists(std::string_view key, const std::string& root);
    /// The value under `key` in `root`; `fallback` (the type's empty value unless given) when the
    /// key is absent. A missing root is a logged error and also yields `fallback`.
    template <class T>
    static T Load(std::string_view key, const std::string& root, T fallback = save_detail::EmptyValue<T>()) {
        auto doc = ReadRoot(root);
        return doc ? doc->Get<T>(key, std::move(fallback)) : fallback;
    }
    /// The whole root; nullopt (logged) when it does not exist, an empty document (logged) when
    /// its file is damaged, tampered with or written under another password.
    static std::optional<SaveDocument> ReadRoot(const std::string& root);
    /// Every root of the current save, by name ("Player").
    static std::vector<std::string> Roots();
    /// The roots of the current save whose files do not open (damaged, truncated, tampered with,
    /// written under another password) or are gone. Reads every file afresh, logging nothing;
    /// the roots that open are kept for the reads that follow.
    static std::vector<std::string> DamagedRoots();

    // ---- writing ------------------------------------------------------------------------
    /// Stores one value in `root`, keeping the root's other keys.
    template <class T>
    static bool Save(std::string_view key, const T& value, const std::string& root) {
        SaveDocument doc = Edit(root);
        doc.Set(key, value);
        return Store(root, doc);
    }
    /// The root's content to write on: its stored keys, or nothing for a new root.
    static SaveDocument Edit(const std::string& root);
    /// Replaces the root with `doc`. False (logged) when an immediate save fails.
    static bool Store(const std::string& root, const SaveDocument& doc);
    static bool DeleteKey(std::string_view key, const std::string& root);
    /// Removes the root file `fileName` ("Item7.json").
    static bool DeleteFile(const std::string& fileName);
    /// Removes every root (a new game); the old save stays as the backup.
    static bool DeleteAll();

    // ---- whole saves --------------------------------------------------------------------
    /// Gathers every write until CommitSave into one all-or-nothing save.
    static void BeginSave();
    /// Writes the gathered roots as the new current save. False (logged, nothing changed on disk)
    /// when any step fails.
    static bool CommitSave();
    /// Forgets the gathered writes.
    static void AbandonSave();
    static bool saving();

    // ---- backup -------------------------------------------------------------------------
    /// Makes the backup the current save (and the current one the backup). False when there is none.
    static bool RestoreBackup();
    static bool HasBackup();

    // ---- paths and tests ----------------------------------------------------------------
    /// The folder "QuickSave" of the current data folder.
    static std::string folder();
    /// Called with the name of each step of a commit ("write Player.json", "switch"); returning
    /// true makes that step fail as a full disk would.
    static void SetFailureHook(std::function<bool(std::string_view step)> hook);
    /// Forgets the settings, derived keys and an open save (a new data folder does the same).
    static void Reset();
    /// Reads the folder afresh, as the next run of the game would (another process saved into
    /// it), keeping the settings and the derived keys.
    static void Reopen();
};
