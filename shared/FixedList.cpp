#include "FixedList.h"

namespace fixed_list_detail {

std::mutex& buildLock() {
    static std::mutex lock;
    return lock;
}

} // namespace fixed_list_detail
