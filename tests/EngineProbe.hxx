// EngineProbe: an execution engine with its registers opened to the test,
// so a test can place the processor in a state directly and read it back.
// Shared by the bus-access and differential tests of the 6502 engines.
#ifndef ENGINEPROBE_HXX
#define ENGINEPROBE_HXX

#include "M6502.hxx"

template<class Engine> class EngineProbe : public Engine
{
  public:
    EngineProbe()
      : Engine(1)
    {
    }

    using M6502::A;
    using M6502::PC;
    using M6502::SP;
    using M6502::X;
    using M6502::Y;
};

#endif
