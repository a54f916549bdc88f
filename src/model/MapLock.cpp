#include "model/MapLock.h"

std::recursive_mutex& MapLock() {
    static std::recursive_mutex lock;
    return lock;
}
