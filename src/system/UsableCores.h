#pragma once

// The cores this process may run on (its affinity mask, as taskset sets it), at least one
// and at most limit: what a pool of worker threads should be sized by.
unsigned UsableCores(unsigned limit);
