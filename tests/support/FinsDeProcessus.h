// The process end, recorded instead of done, for as long as the object lives.
#pragma once

#include "base/Platform.h"

#include <mutex>
#include <vector>

namespace zelvaro::test {

class FinsDeProcessus
{
public:
    FinsDeProcessus()
    {
        setEndProcessAction([this](int s) {
            std::lock_guard l(m);
            statuts.push_back(s);
        });
    }
    ~FinsDeProcessus() { resetEndProcessAction(); }
    // The statuses the process would have ended with, in order.
    std::vector<int> lire()
    {
        std::lock_guard l(m);
        return statuts;
    }

private:
    std::mutex m;
    std::vector<int> statuts;
};

} // namespace zelvaro::test
