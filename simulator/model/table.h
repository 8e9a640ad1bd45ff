/** @file table.h A table indexed from 0 to its count, addressed by real-valued indices as the simulator stores them. */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform.h"

namespace sim {

/** Ends the program as an untrapped run-time error does: the error number on standard error, exit code = number. */
[[noreturn]] void runtime_error(int number, const char* what);

/** Converts a stored real to a table index the way the simulator does everywhere: truncation toward zero. */
inline long to_index(double value) { return static_cast<long>(value); }

/** A table of `count + 1` entries, 0 to count, all 0 or empty at creation. Reading or writing outside it is the
 *  run-time error "subscript out of range", never undefined behaviour. */
template <typename T>
class Table {
public:
    Table() = default;
    /** Creates the table afresh with entries 0 to `count`. */
    void dim(long count) { entries_.assign(count >= 0 ? static_cast<std::size_t>(count) + 1 : 0, T{}); }
    /** Highest index (the element count); -1 before `dim`. */
    long count() const { return static_cast<long>(entries_.size()) - 1; }
    bool contains(double index) const { return to_index(index) >= 0 && to_index(index) <= count(); }

    T& operator[](double index) { return entries_[checked(index)]; }
    const T& operator[](double index) const { return entries_[checked(index)]; }

private:
    std::size_t checked(double index) const {
        if (!contains(index)) runtime_error(plat::exit_status::subscript_out_of_range, "Subscript out of range");
        return static_cast<std::size_t>(to_index(index));
    }
    std::vector<T> entries_;
};

using RealTable = Table<double>;
using TextTable = Table<std::string>;

}  // namespace sim
