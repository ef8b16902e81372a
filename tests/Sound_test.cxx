#include <gtest/gtest.h>

#include <vector>

#include "Sound.hxx"

namespace {

// A sink that needs only the register values, as the sound-server client
// does: it overrides setRegister alone and keeps what reaches it.
class ValueSink : public Sound
{
  public:
    struct Value
    {
        Register reg;
        uInt8 value;
    };

    void setRegister(Register reg, uInt8 value) override { myValues.push_back({reg, value}); }

    std::vector<Value> myValues;
};

struct Write
{
    Sound::Register reg;
    uInt8 value;
    uInt32 cycles;
};

// Whole bytes as the program wrote them, repeats included, with cycle
// counts that must not show in what the sink receives.
// clang-format off
const Write writes[] = {
  { Sound::AUDC0, 0xFF, 0 },
  { Sound::AUDV1, 0x00, 123456 },
  { Sound::AUDF0, 0x3F, 0xFFFFFFFF },
  { Sound::AUDF0, 0x3F, 1 },
  { Sound::AUDF1, 0x80, 76 },
  { Sound::AUDC1, 0x1A, 2 },
  { Sound::AUDV0, 0xF5, 228 },
};
// clang-format on

TEST(Sound, WriteRegisterForwardsEachRegisterAndValueInOrder)
{
  ValueSink sink;
  Sound& sound = sink;
  for(const Write& write : writes)
    sound.writeRegister(write.reg, write.value, write.cycles);

  ASSERT_EQ(sink.myValues.size(), sizeof(writes) / sizeof(writes[0]));
  for(size_t i = 0; i < sink.myValues.size(); ++i)
  {
    EXPECT_EQ(sink.myValues[i].reg, writes[i].reg) << "write " << i;
    EXPECT_EQ(sink.myValues[i].value, writes[i].value) << "write " << i;
  }
}

TEST(Sound, MuteReachesNoRegister)
{
  ValueSink sink;
  Sound& sound = sink;
  sound.mute(true);
  sound.mute(false);
  EXPECT_TRUE(sink.myValues.empty());
}

TEST(Sound, PlainSoundAcceptsEveryCall)
{
  Sound sound;
  for(const Write& write : writes)
  {
    sound.writeRegister(write.reg, write.value, write.cycles);
    sound.setRegister(write.reg, write.value);
  }
  sound.mute(true);
  sound.mute(false);
}

}
