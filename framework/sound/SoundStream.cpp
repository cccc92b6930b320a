/*
 * Clears the refill state but not the inherited wave file; the timer's id is forgotten here too.
 */
#include "framework/sound/SoundStream.h"

void SoundStream::ResetState() {
    mBufferBytes = 0;
    mSegmentBytes = 0;
    mWriteOffset = 0;
    mLastPlayPos = 0;
    mBytesPlayed = 0;
    mStopped = 1;
    mEndOfData = 0;
    mDrainSegments = 0;
    mTimerId = 0;
    mTimerRunning = 0;
    mPlaying = 0;
    mLoopBuffer = 0;
    mBusy = 0;
    mLoopEnded = 0;
}
