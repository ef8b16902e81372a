// The input rules both programs share; see InputRules.hxx.
#include "InputRules.hxx"

#include <iostream>

#include "MediaSrc.hxx"
#include "Settings.hxx"

// clang-format off
const JoystickInputs joystickInputs[2] = {
  {Event::LeftJoystickFire, Event::LeftBoosterGripPin9, Event::LeftJoystickLeft,
   Event::LeftJoystickRight, Event::LeftJoystickUp, Event::LeftJoystickDown,
   {Event::Paddle0Fire, Event::Paddle1Fire},
   {Event::Paddle0Resistance, Event::Paddle1Resistance}},
  {Event::RightJoystickFire, Event::RightBoosterGripPin9, Event::RightJoystickLeft,
   Event::RightJoystickRight, Event::RightJoystickUp, Event::RightJoystickDown,
   {Event::Paddle2Fire, Event::Paddle3Fire},
   {Event::Paddle2Resistance, Event::Paddle3Resistance}},
};
// clang-format on

namespace {

// Both mouse tables are indexed by paddleMode, so mousePaddle must have accepted the mode before
// either is read.
const Event::Type mousePaddleResistance[4] = {Event::Paddle0Resistance, Event::Paddle1Resistance,
                                              Event::Paddle2Resistance, Event::Paddle3Resistance};
const Event::Type mousePaddleFire[4] = {Event::Paddle0Fire, Event::Paddle1Fire, Event::Paddle2Fire,
                                        Event::Paddle3Fire};

// About half of an axis's travel. The comparisons are strict, so a value of exactly 16384 still
// counts as at rest.
const int axisThreshold = 16384;

bool mousePaddle(const Settings& settings)
{
  return settings.paddleMode >= 0 && settings.paddleMode <= 3;
}

// A joystick input is 1 while its condition holds, else what the keys
// alone have set, so a held key still counts while the stick is at rest.
void setFromJoystick(InputTables tables, Event::Type type, bool condition)
{
  tables.input.set(type, condition ? 1 : tables.keyboard.get(type));
}

// Maps the axis range onto a resistance from 0 up to just under 1000000: -32767 gives 0, 0 gives
// 499984 and 32767 gives 999969. The factor is a double because the product would overflow 32
// bits.
Int32 axisResistance(Int32 value)
{
  return static_cast<Int32>((value + 32767) * 1000000.0 / 65536);
}

}  // namespace

void applyKeyRow(InputTables tables, Event::Type event, const std::string& message, bool pressed,
                 MediaSource& source, Int32 framesPerSecond)
{
  tables.input.set(event, pressed ? 1 : 0);
  // The second copy is what setFromJoystick falls back to; without it a stick returning to rest
  // would release a key still held down.
  tables.keyboard.set(event, pressed ? 1 : 0);
  if(pressed && !message.empty())
    source.showMessage(message, 2 * framesPerSecond);
}

void setMousePaddle(Event& input, const Settings& settings, Int32 x)
{
  // The column counts from the left edge, where resistance is highest. At zoom 2 and frame width
  // 160 the window is 640 wide: x = 0 gives 1000000, x = 160 gives 750000 and x = 640 gives 0.
  double width = 2.0 * settings.zoom * settings.frameWidth;
  if(!mousePaddle(settings) || width <= 0)
    return;
  // A grabbed pointer can lie far outside a narrow window: the value is
  // held to the paddle's range before it becomes an integer.
  double resistance = (width - x) * 1000000.0 / width;
  resistance = resistance < 0 ? 0 : (resistance > 1000000 ? 1000000 : resistance);
  input.set(mousePaddleResistance[settings.paddleMode], static_cast<Int32>(resistance));
}

void setMousePaddleFire(Event& input, const Settings& settings, bool pressed)
{
  if(mousePaddle(settings))
    input.set(mousePaddleFire[settings.paddleMode], pressed ? 1 : 0);
}

void applyJoystickButton(InputTables tables, const JoystickInputs& inputs, Int32 button,
                         Int32 value, const Settings& settings)
{
  // The number also indexes paddleFire below, so the check keeps that access in range.
  if(button < 0 || button > 1)
    return;
  setFromJoystick(tables, button == 0 ? inputs.fire : inputs.pin9, value != 0);
  // The paddle input takes the raw value and goes to the input table alone, with no fallback to
  // the key state.
  if(settings.paddleMode == Settings::realPaddles)
    tables.input.set(inputs.paddleFire[button], value);
}

void applyJoystickAxis(InputTables tables, const JoystickInputs& inputs, Int32 axis, Int32 value,
                       const Settings& settings)
{
  if(axis < 0 || axis > 1)
    return;
  // Each axis event sets both directions, so a stick thrown straight from one side to the other
  // lets go of the first. A value of -20000 turns left on and hands right back to its key.
  setFromJoystick(tables, axis == 0 ? inputs.left : inputs.up, value < -axisThreshold);
  setFromJoystick(tables, axis == 0 ? inputs.right : inputs.down, value > axisThreshold);
  if(settings.paddleMode == Settings::realPaddles)
    tables.input.set(inputs.paddleResistance[axis], axisResistance(value));
}

void toggleMouseGrab(Settings& settings, void (*grabMouse)(bool grab))
{
  // The setting changes first, so the callback receives the new state.
  settings.grabMouse = !settings.grabMouse;
  grabMouse(settings.grabMouse);
}

void toggleCursorHiding(Settings& settings, void (*showCursor)(bool show))
{
  // The setting says hide while the callback takes show, hence the negation.
  settings.hideCursor = !settings.hideCursor;
  showCursor(!settings.hideCursor);
}

void requestStateSave()
{
  std::cerr << "State saving not yet implemented\n";
}

void cycleStateSlot(Int32& slot)
{
  slot = slot == 9 ? 0 : slot + 1;
}

void requestStateLoad()
{
  std::cerr << "State loading not yet implemented\n";
}
