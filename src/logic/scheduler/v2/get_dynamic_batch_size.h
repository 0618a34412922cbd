#pragma once

// How many classes the solver puts into one model, from the machine's
// processors and free memory and the number of classes. Never fails: bad
// input gives default_batch_size, an unreadable machine figure its fallback
// (4 processors, 1000 MB, 50 % in use); every such case is logged.
namespace tavirel::scheduler::v2 {

int get_dynamic_batch_size(long long total_classes, long long min_batch_size = 2,
                           long long max_batch_size = 10, int default_batch_size = 5);

}  // namespace tavirel::scheduler::v2
