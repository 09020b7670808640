#pragma once
// How the process's heap hands memory back. The C library raises its threshold for serving large
// blocks from the heap each time such a block is freed, so after the first decoded picture goes,
// every later one (and every sound, every file read whole) lands in the heap and its memory
// stays with the process when it is freed. A fixed threshold keeps them mapped on their own
// and returns them to the system when they go.
void ReturnLargeBlocksToTheSystem();
