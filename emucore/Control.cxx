#include "Control.hxx"

const Int32 Controller::minResistance = 0;
const Int32 Controller::maxResistance = 0x7FFFFFFF;

Controller::Controller(Port port, const Event& event)
  : myPort(port),
    myEvent(event)
{
}

Controller::~Controller()
{
}

int Controller::portIndex() const
{
  return myPort == Right ? 1 : 0;
}

Controller::Controller(const Controller& other)
  : myPort(other.myPort),
    myEvent(other.myEvent)
{
  plarixAssert(false);
}

Controller& Controller::operator=(const Controller&)
{
  plarixAssert(false);
  return *this;
}
