#pragma once

#include <functional>

// Runs work over the rows [0, rows) in blocks of blockRows on several threads. work
// returns false to stop every thread (the job was cancelled). The calling thread waits
// and, after each finished block, passes the number of rows done so far to progress,
// so that progress is only ever reported from it. False when some work returned false.
bool ForEachRowBlock(int rows, int blockRows, const std::function<bool(int first, int end)>& work,
                     const std::function<void(int done)>& progress);
