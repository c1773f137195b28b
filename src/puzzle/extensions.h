#pragma once

#include <cstddef>
#include <vector>

namespace pf::puzzle {

// Small array and range helpers shared by the board and the solver.
class Extensions {
public:
    // Every element but index `idx`, in order.
    template <typename T>
    static std::vector<T> ExceptElement(const std::vector<T>& arr, std::size_t idx) {
        std::vector<T> result;
        result.reserve(arr.empty() ? 0 : arr.size() - 1);
        for (std::size_t i = 0; i < arr.size(); ++i) {
            if (i != idx) result.push_back(arr[i]);
        }
        return result;
    }

    // A copy of `arr` with element `idx` replaced by `elem`.
    template <typename T>
    static std::vector<T> ReplaceElement(const std::vector<T>& arr, std::size_t idx,
                                         const T& elem) {
        std::vector<T> result = arr;
        result.at(idx) = elem;
        return result;
    }

    // start, start - 1, ..., start - count + 1; empty when count is not positive.
    static std::vector<int> ReverseRange(int start, int count);
};

}  // namespace pf::puzzle
