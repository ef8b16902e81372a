/*
 * Appends register writes, while recording is on, and every mute request to vectors in call order,
 * for callers to read back by const reference.
 */
#include "RecordingSound.hxx"

void RecordingSound::writeRegister(Register reg, uInt8 value, uInt32 cycles)
{
  if(myRecording)
    myWrites.push_back(Write{reg, value, cycles});
}

void RecordingSound::mute(bool state)
{
  myMutes.push_back(state);
}

void RecordingSound::setRecording(bool state)
{
  myRecording = state;
}

const std::vector<RecordingSound::Write>& RecordingSound::writes() const
{
  return myWrites;
}

const std::vector<bool>& RecordingSound::mutes() const
{
  return myMutes;
}
