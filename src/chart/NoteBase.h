#pragma once
// The timed records of a chart lane and the lists that hold them. Records are plain data without
// virtual functions and nothing to destroy: the reader makes the records of a parse in one arena
// and releases them all at once.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

/// Record kind codes; 1 to 9 are playable, the others markers.
struct NoteKind {
    enum : int32_t {
        Don = 1,
        Katsu = 2,
        BigDon = 3,
        BigKatsu = 4,
        Yellow = 5,
        BigYellow = 6,
        Balloon = 7,
        RollEnd = 8,
        Potato = 9,
        Section = 10,
        BranchStart = 11,
        LevelHold = 13,
        Barline = 15,
    };
    static bool isPlayable(int32_t kind) { return kind >= Don && kind <= Potato; }
    static bool isHitNote(int32_t kind) { return kind >= Don && kind <= BigKatsu; }
    static bool isLongNote(int32_t kind) { return isRoll(kind) || isBalloon(kind); }
    /// Notes hit on the drum's face, and on its rim.
    static bool isDon(int32_t kind) { return kind == Don || kind == BigDon; }
    static bool isKatsu(int32_t kind) { return kind == Katsu || kind == BigKatsu; }
    /// Drum rolls: any side counts.
    static bool isRoll(int32_t kind) { return kind == Yellow || kind == BigYellow; }
    /// Notes hit a counted number of times.
    static bool isBalloon(int32_t kind) { return kind == Balloon || kind == Potato; }
    /// The large notes and the large roll.
    static bool isBig(int32_t kind) { return kind == BigDon || kind == BigKatsu || kind == BigYellow; }
};

/// Fields every record starts with. Times are milliseconds from the start of the music.
struct NoteBase {
    int32_t kind = 0;
    float time = 0.0f;
    /// The lane's position counter at creation; for a Don/Katsu followed directly by another,
    /// the beat length of one character of its bar.
    float gap = 0.0f;
    /// scroll × bpm × 4 ÷ 60000: screen distance per millisecond before the screen factor.
    float speed = 0.0f;
    float bpm = 0.0f;
    bool gogo = false;
    bool removed = false;  // set by the play screen
    bool last = false;     // last playable record of lane N
    bool passed = false;   // set by the play screen on a miss
    int32_t index = 0;     // creation serial within the lane
};

/// Kind 15.
struct NoteBarline : NoteBase {
    bool branch = false;  // opens a branch section
};

/// Kinds 5 and 6 (rolls); base of balloons and potatoes.
struct NoteYellow : NoteBase {
    float endTime = 0.0f;  // ms; 0 until the roll is closed
};

/// Kinds 7 (balloon) and 9 (potato).
struct NoteBalloon : NoteYellow {
    int32_t hitCount = 0;
    /// Potato: clearing it before this time gives the higher bonus; 0 until set.
    float bonusTime = 0.0f;
};

/// Kind 11.
struct NoteBranchStart : NoteBase {
    char condition = 0;
    float threshold1 = 0.0f;
    float threshold2 = 0.0f;
};

/// A lane's handle on one of its records; it does not own the record, the reader's arena does.
class NotePtr {
  public:
    NotePtr() = default;
    explicit NotePtr(NoteBase* note) : note_(note) {}
    NoteBase* get() const { return note_; }
    NoteBase* operator->() const { return note_; }
    NoteBase& operator*() const { return *note_; }
    explicit operator bool() const { return note_ != nullptr; }

  private:
    NoteBase* note_ = nullptr;
};

/// Room for handles that is not cleared when it is made, for a caller that writes every slot
/// next (`NoteList::grow`): clearing each bar's room first took about a twelfth of a parse.
template <typename T>
struct UnclearedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <typename U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        std::construct_at(at, std::forward<Args>(args)...);
    }
};

/// A lane's records in order. The list holds its own handles, or shows those of another list
/// without copying them, with one handle of its own in place of one of them: lanes E and M show
/// lane N's list when no branch section parted the lanes, all but the record lane N marks as its
/// last. Changing the list, reading it through a reference that may change it, or copying it,
/// gives it handles of its own first.
class NoteList {
  public:
    using value_type = NotePtr;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = NotePtr&;
    using const_reference = const NotePtr&;
    using iterator = NotePtr*;
    using reverse_iterator = std::reverse_iterator<iterator>;

    using Handles = std::vector<NotePtr, UnclearedAllocator<NotePtr>>;

    class const_iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = NotePtr;
        using difference_type = std::ptrdiff_t;
        using pointer = const NotePtr*;
        using reference = const NotePtr&;

        const_iterator() = default;
        const_iterator(const NoteList* list, size_t index) : list_(list), index_(index) {}
        reference operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return &(*list_)[index_]; }
        reference operator[](difference_type n) const { return (*list_)[index_ + static_cast<size_t>(n)]; }
        const_iterator& operator++() { return ++index_, *this; }
        const_iterator operator++(int) { return const_iterator(list_, index_++); }
        const_iterator& operator--() { return --index_, *this; }
        const_iterator operator--(int) { return const_iterator(list_, index_--); }
        const_iterator& operator+=(difference_type n) { return index_ += static_cast<size_t>(n), *this; }
        const_iterator& operator-=(difference_type n) { return index_ -= static_cast<size_t>(n), *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const_iterator a, const_iterator b) { return a.index_ == b.index_; }
        friend auto operator<=>(const_iterator a, const_iterator b) { return a.index_ <=> b.index_; }

      private:
        const NoteList* list_ = nullptr;
        size_t index_ = 0;
    };
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    NoteList() = default;
    NoteList(const NoteList& other) : own_(other.begin(), other.end()) {}
    NoteList(NoteList&& other) noexcept { *this = std::move(other); }
    NoteList& operator=(const NoteList& other) {
        if (this == &other) return *this;
        if (other.shown_) {
            Handles copy(other.begin(), other.end());
            own_ = std::move(copy);
        } else {
            // Handles are plain pointers: one block copy into the room already there.
            own_.resize(other.own_.size());
            if (!own_.empty()) std::memcpy(own_.data(), other.own_.data(), own_.size() * sizeof(NotePtr));
        }
        shown_ = nullptr;
        return *this;
    }
    NoteList& operator=(NoteList&& other) noexcept {
        own_ = std::move(other.own_);
        other.own_.clear();
        shown_ = std::exchange(other.shown_, nullptr);
        shownSize_ = other.shownSize_;
        replacedAt_ = other.replacedAt_;
        replacement_ = other.replacement_;
        return *this;
    }

    size_t size() const { return shown_ ? shownSize_ : own_.size(); }
    bool empty() const { return size() == 0; }
    const NotePtr& operator[](size_t i) const {
        if (!shown_) return own_[i];
        return i == replacedAt_ ? replacement_ : shown_->own_[i];
    }
    NotePtr& operator[](size_t i) { return ownHandles()[i]; }
    const NotePtr& front() const { return (*this)[0]; }
    const NotePtr& back() const { return (*this)[size() - 1]; }
    NotePtr& front() { return ownHandles().front(); }
    NotePtr& back() { return ownHandles().back(); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    iterator begin() { return ownHandles().data(); }
    iterator end() {
        Handles& handles = ownHandles();
        return handles.data() + handles.size();
    }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    NotePtr* data() { return ownHandles().data(); }

    void push_back(NotePtr note) { ownHandles().push_back(note); }
    template <typename... Args>
    NotePtr& emplace_back(Args&&... args) {
        return ownHandles().emplace_back(NotePtr(std::forward<Args>(args)...));
    }
    void resize(size_t size) { ownHandles().resize(size, NotePtr()); }
    /// `count` more handles at the end, left unwritten: the caller writes every one of them.
    NotePtr* grow(size_t count) {
        Handles& handles = ownHandles();
        const size_t at = handles.size();
        handles.resize(at + count);
        return handles.data() + at;
    }
    void reserve(size_t size) { ownHandles().reserve(size); }
    /// Empties the list; the room of its own handles is kept.
    void clear() {
        shown_ = nullptr;
        own_.clear();
    }

    /// Shows the handles `source` holds now (it must hold its own), until the list is changed.
    void show(const NoteList& source) {
        clear();
        shown_ = &source;
        shownSize_ = source.own_.size();
        replacedAt_ = SIZE_MAX;
    }
    /// While showing another list: `note` in place of the handle at `index`.
    void replaceShown(size_t index, NotePtr note) {
        replacedAt_ = index;
        replacement_ = note;
    }
    /// True while the list shows another list's handles.
    bool showsOther() const { return shown_ != nullptr; }

  private:
    Handles& ownHandles() {
        if (shown_) [[unlikely]]
            takeOwnHandles();
        return own_;
    }
    void takeOwnHandles();

    Handles own_;
    const NoteList* shown_ = nullptr;
    size_t shownSize_ = 0;
    size_t replacedAt_ = SIZE_MAX;
    NotePtr replacement_;
};
