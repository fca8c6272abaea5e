#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <unordered_map>

/** Small numbers for the few distinct values that many objects carry (point kinds, view types, the
    texts of a kind table): an object of a large project keeps a byte or two instead of the value.

    Numbers start at 1 in the order the values are first met and never change; 0 stands for
    Value {} and is never handed out. A value is found again without the lock through the number
    an object keeps (the object was made after its number was). Running out of numbers means
    values made per object, which the callers' values never are: the process ends then rather than
    mix two values up. Each Tag gives a table of its own. Any thread. */
template <typename Value, typename Number, typename Tag>
class ZValueNumbers
{
public:
    static constexpr std::size_t capacity = std::size_t(std::numeric_limits<Number>::max()) + 1;

    static Number ZnumberOf(const Value& value)
    {
        // Objects of one kind are mostly made in a row.
        thread_local Value lastValue {};
        thread_local Number lastNumber = 0;
        if (lastNumber != 0 && value == lastValue)
            return lastNumber;

        const std::scoped_lock guard(lock);
        auto [entry, added] = numbers.try_emplace(value, Number(0));
        if (added)
        {
            if (numbers.size() >= capacity)
                std::abort();
            entry->second = static_cast<Number>(numbers.size());
            table[entry->second] = value;
        }
        lastValue = value;
        lastNumber = entry->second;
        return entry->second;
    }

    static const Value& ZvalueOf(Number number) noexcept { return table[number]; }

private:
    static inline std::array<Value, capacity> table {};
    static inline std::unordered_map<Value, Number> numbers;
    static inline std::mutex lock;
};
