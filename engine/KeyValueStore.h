#pragma once
// Persistent settings: integer, float, boolean and string values by key, kept in memory and written
// to one JSON file by `flush()`. The file is replaced atomically, so a crash during a save leaves
// either the old or the new file. A damaged file (not a JSON object) is moved aside as
// "settings.json.broken" and the values start empty; a file that cannot be read at all
// (permission, a folder) is left alone and not written over. Either is reported on stderr.

#include <map>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
  public:
    static KeyValueStore& getInstance();

    /// "$XDG_CONFIG_HOME/taiko/settings.json", else "$HOME/.config/taiko/settings.json".
    static std::string defaultFilePath();

    /// Uses `path` from now on and reloads the values from it (unsaved values are dropped).
    void setFilePath(const std::string& path);
    const std::string& getFilePath() const { return path_; }
    /// Drops the values in memory and reads the file again.
    void reload();

    /// Getters return `defaultValue` when the key is missing or holds another kind of value
    /// (integers and floats convert into each other).
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

    /// Setters change the value in memory; `flush()` makes it persistent.
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setBoolForKey(const std::string& key, bool value);
    /// Refuses (false, the key keeps its value, a message on stderr) a text that would take the
    /// file past the 1 MiB the reader takes, so that a save never writes a file the next start
    /// sets aside.
    bool setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    /// Writes every value to the file (creating its folder): temporary file in the same folder,
    /// fsync, rename over the old file, fsync of the folder. A file that is a link is replaced at
    /// its target. False when any step failed (the old file is then untouched), or when the file
    /// could not be read and so is kept as it is.
    bool flush();

  private:
    KeyValueStore();
    using Value = std::variant<bool, int, float, std::string>;
    void ensureLoaded();
    std::string serialize() const;
    /// Renames the damaged file to the first free "….broken" name and reports it; when that
    /// fails the file is kept and not written.
    void setAside(const char* why);

    std::string path_;
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    /// The file could not be read or moved aside: the saves leave it alone.
    bool keepFile_ = false;
};

}  // namespace engine
