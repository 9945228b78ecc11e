/*
 * Implements the two settings stores behind SettingsBackend, one over a hive file and one over a
 * profile (.INI) file. Each constructor takes a snapshot, and every ReadText answers from it.
 * WriteText only appends to a pending list. Close applies that list in order inside a single
 * update call and then empties it. Reads therefore never see writes made since opening, and a
 * store that is dropped without Close writes nothing.
 */
#include "app/settings/settings_backend.h"

#include <stdexcept>
#include <vector>

#include "os/profile_file.h"
#include "os/settings_hive.h"
#include "os/settings_keys.h"

namespace zel {

namespace {

// One collected write; section and name are copied into owned strings because the string_views
// passed to WriteText need not outlive the call.
struct PendingWrite {
  std::string Section;
  std::string Name;
  std::string Value;
};

class HiveStore final : public SettingsBackend {
public:
  explicit HiveStore(std::string path) : path_(std::move(path)) {
    // The settings key is created even by a store opened only for reading; the whole hive is then
    // copied as the snapshot that later reads use.
    os::UpdateHive(path_, [this](os::SettingsHive& hive) {
      hive.CreateKey(os::kSettingsKey);
      snapshot_ = hive;
    });
  }

  std::optional<std::string> ReadText(std::string_view section, std::string_view name) const override {
    const os::HiveValue* value = snapshot_.FindValue(KeyOf(section), name);
    if (value == nullptr) return std::nullopt;
    // A value that exists with another type is an error, not an absence, so callers' fallbacks do
    // not apply to it.
    if (value->Type != os::HiveValueType::Text) {
      throw std::runtime_error("The value '" + std::string(name) + "' of " + KeyOf(section) +
                               " in '" + path_ + "' is not text");
    }
    return value->Text;
  }

  void WriteText(std::string_view section, std::string_view name, std::string value) override {
    pending_.push_back({std::string(section), std::string(name), std::move(value)});
  }

  void Close() override {
    // With nothing pending the file is not opened or touched at all.
    if (pending_.empty()) return;
    os::UpdateHive(path_, [this](os::SettingsHive& hive) {
      hive.CreateKey(os::kSettingsKey);
      // The key is created again in case it vanished since opening; writes are applied in the
      // order WriteText received them.
      for (const PendingWrite& w : pending_) hive.SetValue(KeyOf(w.Section), w.Name, os::HiveValue::FromText(w.Value));
    });
    // Cleared only after the update returned; if UpdateHive throws, the pending writes stay in the
    // list.
    pending_.clear();
  }

private:
  // Sections are subkeys of the settings key joined by a backslash, so section "Options" becomes
  // kSettingsKey followed by "\Options".
  static std::string KeyOf(std::string_view section) { return std::string(os::kSettingsKey) + "\\" + std::string(section); }

  std::string path_;
  os::SettingsHive snapshot_;
  std::vector<PendingWrite> pending_;
};

class IniStore final : public SettingsBackend {
public:
  // path_ is declared before snapshot_, so it is already initialised when LoadProfile reads it;
  // the moved-from parameter is not used.
  explicit IniStore(std::string path) : path_(std::move(path)), snapshot_(os::LoadProfile(path_)) {}

  std::optional<std::string> ReadText(std::string_view section, std::string_view name) const override {
    return snapshot_.Get(section, name);
  }

  void WriteText(std::string_view section, std::string_view name, std::string value) override {
    pending_.push_back({std::string(section), std::string(name), std::move(value)});
  }

  void Close() override {
    if (pending_.empty()) return;
    // All collected writes land inside one UpdateProfile call; the file is first created here, not
    // at opening.
    os::UpdateProfile(path_, [this](os::ProfileText& ini) {
      for (const PendingWrite& w : pending_) ini.Set(w.Section, w.Name, w.Value);
    });
    pending_.clear();
  }

private:
  std::string path_;
  os::ProfileText snapshot_;
  std::vector<PendingWrite> pending_;
};

}  // namespace

// Each call opens a fresh store with its own snapshot; stores do not see each other's pending
// writes.
std::unique_ptr<SettingsBackend> OpenHiveStore(const std::string& hivePath) {
  return std::make_unique<HiveStore>(hivePath);
}

std::unique_ptr<SettingsBackend> OpenIniStore(const std::string& iniPath) {
  return std::make_unique<IniStore>(iniPath);
}

}  // namespace zel
