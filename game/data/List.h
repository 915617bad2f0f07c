#pragma once
// The save's growable list. It behaves like the list class the save format comes from: besides its
// elements it carries a capacity (grown 0 -> 4 -> 8 -> 16 ... by appends) and a modification
// counter, because the file stores both (`_items` has `capacity` slots, `_version` is written
// as is). Reading a save restores both, so rewriting an unchanged save gives the same bytes.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class List {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    List() = default;
    List(std::initializer_list<T> items) {
        for (const T& t : items) push_back(t);
    }

    // Elements -------------------------------------------------------------------------------
    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    T& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    T& at(int i) { return items_.at(static_cast<size_t>(i)); }
    const T& at(int i) const { return items_.at(static_cast<size_t>(i)); }
    T& front() { return items_.front(); }
    T& back() { return items_.back(); }
    const T& front() const { return items_.front(); }
    const T& back() const { return items_.back(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<T>& items() const { return items_; }

    // Changes (each counts as one modification, as the original list counts them) --------------
    void push_back(T item) {
        grow(size() + 1);
        items_.push_back(std::move(item));
        ++version_;
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        grow(size() + 1);
        T& t = items_.emplace_back(std::forward<Args>(args)...);
        ++version_;
        return t;
    }
    void insert(int index, T item) {
        grow(size() + 1);
        items_.insert(items_.begin() + index, std::move(item));
        ++version_;
    }
    void removeAt(int index) {
        items_.erase(items_.begin() + index);
        ++version_;
    }
    iterator erase(const_iterator it) {
        ++version_;
        return items_.erase(it);
    }
    // Removes every element matching pred; returns how many went.
    template <class Pred>
    int removeAll(Pred pred) {
        auto it = std::remove_if(items_.begin(), items_.end(), pred);
        int n = static_cast<int>(items_.end() - it);
        if (n == 0) return 0;
        items_.erase(it, items_.end());
        ++version_;
        return n;
    }
    // Keeps the capacity, like the original.
    void clear() {
        items_.clear();
        ++version_;
    }

    // File-format state ---------------------------------------------------------------------------
    int32_t capacity() const { return capacity_; }
    int32_t version() const { return version_; }
    // Used by the save reader and by tests that reproduce a given file.
    void restore(std::vector<T> items, int32_t capacity, int32_t version) {
        items_ = std::move(items);
        capacity_ = std::max<int32_t>(capacity, static_cast<int32_t>(items_.size()));
        version_ = version;
    }
    void setCapacity(int32_t capacity) { capacity_ = std::max<int32_t>(capacity, size()); }

    friend bool operator==(const List& a, const List& b) {
        return a.capacity_ == b.capacity_ && a.version_ == b.version_ && a.items_ == b.items_;
    }

private:
    void grow(int needed) {
        if (needed <= capacity_) return;
        int32_t next = capacity_ == 0 ? 4 : capacity_ * 2;
        capacity_ = std::max<int32_t>(next, needed);
    }

    std::vector<T> items_;
    int32_t capacity_ = 0;
    int32_t version_ = 0;
};
