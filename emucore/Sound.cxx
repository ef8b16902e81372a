/*
 * Discards all audio: writeRegister forwards to setRegister, which does nothing.
 */
#include "Sound.hxx"

Sound::Sound()
{
}

Sound::~Sound()
{
}

void Sound::writeRegister(Register reg, uInt8 value, uInt32)
{
  setRegister(reg, value);
}

void Sound::setRegister(Register, uInt8)
{
}

void Sound::mute(bool)
{
}
