/*
 * Writes usage figures as one line per call; without the marker it returns before the text file is
 * opened.
 */
#include "game/download/ring_buffer.h"

#include "framework/format.h"
#include "platform/files.h"

namespace orvandel::game {

void AppendRingStatistics(int capacity, int highest_fill) {
    if (!platform::PathExists("#trc#86079")) return;
    platform::File file("ringbuf.txt", platform::File::Mode::kAppend);
    file.Write(Format("buffersize = %d ; maxusesize = %d\n", capacity, highest_fill));
}

}  // namespace orvandel::game
