#pragma once

/**
 * Asks for the next megabytes of the main heap to come in huge pages. A burst of joins grows the heap by that much,
 * and faulting it in one small page at a time is a third of the game thread's work. The system may decline. Either
 * way, malloc from then on keeps that much freed memory, in every thread, instead of returning it. Call it once.
 */
void PreferHugePagesForHeap();
