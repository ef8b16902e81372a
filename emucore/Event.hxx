// The table of input values shared by a front end and the emulated
// console. The front end writes it between frames while it polls its
// input; the controllers and the switches read it at the moment the
// emulated program reads the RIOT or TIA input registers. Only the present
// state is kept: nothing is queued or time-stamped.
#ifndef EVENT_HXX
#define EVENT_HXX

#include "Types.hxx"

class Event
{
  public:
    // Numbers 0, 1 and 56 to 61 have a slot but no meaning. Button values
    // count as pressed while nonzero; the four paddle resistances hold the
    // resistance itself.
    enum Type : Int32
    {
      SwitchColor = 2,
      SwitchBlackWhite = 3,
      SwitchLeftDifficultyA = 4,
      SwitchLeftDifficultyB = 5,
      SwitchRightDifficultyA = 6,
      SwitchRightDifficultyB = 7,
      SwitchSelect = 8,
      SwitchReset = 9,

      LeftJoystickUp = 10,
      LeftJoystickDown = 11,
      LeftJoystickLeft = 12,
      LeftJoystickRight = 13,
      LeftJoystickFire = 14,
      RightJoystickUp = 15,
      RightJoystickDown = 16,
      RightJoystickLeft = 17,
      RightJoystickRight = 18,
      RightJoystickFire = 19,

      LeftBoosterGripPin9 = 20,
      LeftBoosterGripPin5 = 21,
      RightBoosterGripPin9 = 22,
      RightBoosterGripPin5 = 23,

      Paddle0Resistance = 24,
      Paddle0Fire = 25,
      Paddle1Resistance = 26,
      Paddle1Fire = 27,
      Paddle2Resistance = 28,
      Paddle2Fire = 29,
      Paddle3Resistance = 30,
      Paddle3Fire = 31,

      // A key's number is the keypad's base plus 3 x row plus column.
      LeftKeypad1 = 32,
      LeftKeypad2 = 33,
      LeftKeypad3 = 34,
      LeftKeypad4 = 35,
      LeftKeypad5 = 36,
      LeftKeypad6 = 37,
      LeftKeypad7 = 38,
      LeftKeypad8 = 39,
      LeftKeypad9 = 40,
      LeftKeypadStar = 41,
      LeftKeypad0 = 42,
      LeftKeypadPound = 43,
      RightKeypad1 = 44,
      RightKeypad2 = 45,
      RightKeypad3 = 46,
      RightKeypad4 = 47,
      RightKeypad5 = 48,
      RightKeypad6 = 49,
      RightKeypad7 = 50,
      RightKeypad8 = 51,
      RightKeypad9 = 52,
      RightKeypadStar = 53,
      RightKeypad0 = 54,
      RightKeypadPound = 55
    };

    // Every value starts at 0: buttons released, paddle resistances 0.
    Event();
    virtual ~Event();

    // A number outside the table reads 0.
    virtual Int32 get(Type type) const;
    // A number outside the table changes nothing.
    virtual void set(Type type, Int32 value);

  private:
    enum
    {
      numberOfTypes = 62
    };

    const Int32 myNumberOfTypes;
    Int32 myValues[numberOfTypes];
};

#endif
