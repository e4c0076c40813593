#pragma once

/**
 * Asks, once, for the next megabytes of the main heap to come in huge pages. A burst of joins grows the heap by
 * that much, and faulting it in one small page at a time is a third of the game thread's work. Only a hint: memory is
 * still taken when it is first used, and nothing changes on a system that declines.
 */
void PreferHugePagesForHeap();
