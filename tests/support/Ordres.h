// Orders of switching views on and off, for the full-screen tests.
#pragma once

#include <algorithm>
#include <vector>

namespace zelvaro::test {

// Every order in which the views of `choisies` can each be entered once and left
// once: each sequence lists view numbers, the first occurrence entering, the second
// leaving.
inline std::vector<std::vector<int>> ordres(const std::vector<int> &choisies)
{
    std::vector<int> pas;
    for (int v : choisies)
        pas.insert(pas.end(), {v, v});
    std::sort(pas.begin(), pas.end());
    std::vector<std::vector<int>> tous;
    do
        tous.push_back(pas);
    while (std::next_permutation(pas.begin(), pas.end()));
    return tous;
}

} // namespace zelvaro::test
