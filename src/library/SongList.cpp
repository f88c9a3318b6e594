#include "library/SongList.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "chart/ChartFile.h"
#include "chart/Encoding.h"
#include "chart/TjaReader.h"
#include "engine/AtomicFile.h"
#include "engine/FileUtils.h"
#include "settings/Config.h"

namespace {

// The built-in genre sorts after every real folder name by bytes.
const char kBuiltInFolderName[] = "\xFD\xBF\xBF\xBF\xBF\xBF";
const char kBuiltInName[] = "未分類";

std::string lastComponent(std::string path) {
    if (!path.empty() && path.back() == '/') path.pop_back();
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ASCII letters compared without case, with `lower` in lower case; no copy of the file name.
bool sameAnyCase(std::string_view text, std::string_view lower) {
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

bool endsWithAnyCase(std::string_view text, std::string_view lower) {
    return text.size() >= lower.size() && sameAnyCase(text.substr(text.size() - lower.size()), lower);
}

bool containsAnyCase(std::string_view text, std::string_view lower) {
    for (size_t at = 0; at + lower.size() <= text.size(); ++at) {
        if (sameAnyCase(text.substr(at, lower.size()), lower)) return true;
    }
    return false;
}

// Reads hexadecimal digits up to the first other character: 0xRRGGBB.
engine::Color3B parseHexColor(std::string_view text) {
    uint32_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

}  // namespace

void SongList::resetBuiltInGenre() {
    builtIn_.clear();
    builtIn_.hasIni = true;
    builtIn_.name = kBuiltInName;
    builtIn_.folderName = kBuiltInFolderName;
    builtIn_.genreColor = {166, 166, 166};
}

void SongList::checkDirectory(const std::string& root) {
    beginScan(root);
    while (!walk_.empty()) walkStep();
    finishScan();
}

void SongList::beginScan(const std::string& root) {
    genres.clear();
    stack_.clear();
    walk_.clear();
    unreadableFolders.clear();
    folderLimitReached = false;
    resetBuiltInGenre();
    stack_.push_back(builtIn_);
    enterFolder(root, 0);
}

bool SongList::scanFor(std::chrono::steady_clock::duration budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    // At least one step per call, so a walk always moves on.
    do {
        if (walk_.empty()) {
            finishScan();
            return true;
        }
        walkStep();
    } while (std::chrono::steady_clock::now() < until);
    if (!walk_.empty()) return false;
    finishScan();
    return true;
}

void SongList::finishScan() {
    folderLimitReached = folders_.limitReached();
    for (size_t g = 0; g < genres.size(); ++g) {
        genres[g].sequence = static_cast<int32_t>(g);
        for (size_t s = 0; s < genres[g].songs.size(); ++s)
            genres[g].songs[s].sequence = static_cast<int32_t>(s);
    }
    int order = Config::getInstance()->tk_song_order;
    if (order != 0) sort(order);
}

void SongList::checkSubDirectory(const std::string& path, int32_t depth) {
    const size_t outer = walk_.size();
    enterFolder(path, depth);
    while (walk_.size() > outer) walkStep();
}

void SongList::enterFolder(const std::string& path, int32_t depth) {
    // The stack grows while sub-folders are walked, so the genre is kept by position. A folder's
    // listing is kept in place (its names are looked up by view) until the walk leaves it.
    auto& folder = *walk_.emplace_back(std::make_unique<WalkFolder>());
    folder.path = path;
    folder.depth = depth;
    folder.genre = stack_.size() - 1;
    if (folders_.read(path, depth, folder.entries) == FolderReader::Result::Unreadable)
        unreadableFolders.push_back(path);
    // The listing answers whether a chart's music and hi-score files are there, so the scan asks
    // the file system for nothing but the charts themselves.
    folder.files.reserve(folder.entries.size());
    for (const FolderEntry& entry : folder.entries) {
        if (entry.type == FolderEntry::Type::File) folder.files.insert(entry.name);
    }
    // Room for this folder's charts at once: grown by doubling, a large library holds a third more.
    std::vector<Song>& songs = stack_[folder.genre].songs;
    songs.reserve(songs.size() + folder.files.size());
    folder.descriptor = folders_.descriptor(depth);
}

void SongList::walkStep() {
    WalkFolder& folder = *walk_.back();
    if (folder.next < folder.entries.size()) {
        const FolderEntry& entry = folder.entries[folder.next++];
        if (entry.type == FolderEntry::Type::File) {
            folderFiles_ = &folder.files;
            folder_ = folder.descriptor;
            checkFile(entry.name, folder.path, stack_[folder.genre]);
            folderFiles_ = nullptr;
            folder_ = -1;
        } else if (entry.name[0] != '.') {
            Genre sub;
            sub.depth = folder.depth + 1;
            stack_.push_back(std::move(sub));
            enterFolder(folder.path + "/" + entry.name, folder.depth + 1);
        }
        return;
    }
    leaveFolder();
}

void SongList::leaveFolder() {
    const int32_t depth = walk_.back()->depth;
    const size_t current = walk_.back()->genre;
    walk_.pop_back();
    folders_.leave(depth);
    if (stack_[current].depth != depth) return;
    Genre genre = std::move(stack_[current]);
    stack_.pop_back();
    if (genre.hasIni) {
        // The built-in genre is the stack's bottom; a genre.ini in the root may rename it.
        bool emptyBuiltIn = current == 0 && genre.songs.empty();
        if (!emptyBuiltIn) genres.push_back(std::move(genre));
    } else if (!stack_.empty() && !genre.songs.empty()) {
        auto& below = stack_.back().songs;
        below.insert(below.end(), std::make_move_iterator(genre.songs.begin()),
                     std::make_move_iterator(genre.songs.end()));
    }
}

void SongList::checkFile(const std::string& name, const std::string& folderPath, Genre& genre) {
    if (sameAnyCase(name, "genre.ini")) {
        readGenreIni(name, folderPath, genre);
        return;
    }
    // The hi-score file of a chart named like "x.tja.txt" contains ".tja" too, and so does the
    // temporary file a save cut short leaves beside it; neither is a chart.
    static const std::string hiScoreTemporary = engine::temporaryPathFor(".tjhiscr");
    if (!containsAnyCase(name, ".tja") || endsWithAnyCase(name, ".tjhiscr") ||
        endsWithAnyCase(name, hiScoreTemporary))
        return;

    Song& song = genre.songs.emplace_back();
    song.fileName = name;
    song.path = folderPath + "/" + name;
    // In a walk the listing has shown a regular file, found by name in the folder held open.
    if (folderFiles_)
        text_.openListed(folder_, folder_ < 0 ? song.path : name, ChartFile::kMaxBytes);
    else
        text_.open(song.path, ChartFile::kMaxBytes);
    TjaReader* reader = TjaReader::getInstance();
    reader->folderFiles = folderFiles_;
    reader->parseHeader(song.path, text_);
    reader->folderFiles = nullptr;
    // The reader's texts are the song's; the next chart's header starts afresh.
    song.title = std::move(reader->title);
    song.subtitle = std::move(reader->subtitle);
    song.wave = std::move(reader->wave);
    song.demoStart = reader->demoStart;
    song.offset = reader->offset;
    for (size_t k = 0; k < song.levels.size(); ++k) song.levels[k] = reader->courses[k].level;
    // A chart's name holds a ".", so its hi-score file lies in the same folder.
    if (!folderFiles_) {
        parseHiScore(song.path, song.hiScores, &song.settings);
    } else {
        hiScoreName_.assign(name, 0, name.rfind('.')).append(".tjhiscr");
        if (folderFiles_->contains(hiScoreName_) &&
            engine::readListedFileInto(folder_, folder_ < 0 ? hiScorePath(song.path) : hiScoreName_, bytes_))
            parseHiScoreBytes(bytes_, song.hiScores, &song.settings);
    }
}

void SongList::readGenreIni(const std::string& name, const std::string& folderPath, Genre& genre) {
    TextFile& in = text_;
    const std::string path = folderPath + "/" + name;
    if (!(folderFiles_ ? in.openListed(folder_, folder_ < 0 ? path : name) : in.open(path))) return;
    genre.hasIni = true;
    genre.folderName = lastComponent(folderPath);
    std::string_view line;
    while (in.nextLine(line)) {
        if (line.starts_with("GenreName=")) {
            std::string_view value = line.substr(std::strlen("GenreName="));
            auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
            while (!value.empty() && isBreak(value.back())) value.remove_suffix(1);
            while (!value.empty() && isBreak(value.front())) value.remove_prefix(1);
            // The folder's name is no text of the file: it is guessed on its own.
            genre.name =
                value.empty() ? textToUtf8(genre.folderName) : textToUtf8(value, getFileEncoding(in.bytes()));
        } else if (line.starts_with("GenreColor=#")) {
            genre.genreColor = parseHexColor(line.substr(std::strlen("GenreColor=#")));
        } else if (line.starts_with("FontColor=#")) {
            genre.fontColor = parseHexColor(line.substr(std::strlen("FontColor=#")));
        }
    }
}

void SongList::sort(int order) {
    using GenreLess = bool (*)(const Genre&, const Genre&);
    using SongLess = bool (*)(const Song&, const Song&);
    GenreLess genreLess;
    SongLess songLess;
    switch (order) {
        case 0:
            genreLess = Genre::compareSequenceAcsending;
            songLess = Song::compareSequenceAcsending;
            break;
        case 1:
            genreLess = Genre::compareFileAcsending;
            songLess = Song::compareFileAcsending;
            break;
        case 2:
            genreLess = Genre::compareNameAcsending;
            songLess = Song::compareNameAcsending;
            break;
        default:
            return;
    }
    std::sort(genres.begin(), genres.end(), genreLess);
    for (Genre& genre : genres) std::sort(genre.songs.begin(), genre.songs.end(), songLess);
}
