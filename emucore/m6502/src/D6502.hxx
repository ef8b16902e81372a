// D6502: looks at a running 6502 from outside. It turns the instruction at
// an address of a System into one line of assembler text, reading the bytes
// through the System as the processor would (device side effects included,
// no cycles charged), and reads and sets the registers of the processor
// attached to that System. Nothing in the programs uses it; it serves tests
// and debugging.
#ifndef D6502_HXX
#define D6502_HXX

#include <cstddef>
#include <ostream>

#include "M6502.hxx"
#include "System.hxx"
#include "Types.hxx"

class D6502
{
  public:
    // Enough for the longest text, "ORA ($FF,x)", and its zero byte.
    enum
    {
      TextSize = 12
    };

    explicit D6502(System& system);
    virtual ~D6502();

    // Writes the instruction's text into buffer (at most size bytes, always
    // zero-terminated when size is not 0) and returns the instruction's
    // length in bytes (1 to 3), not the text's.
    int disassemble(uInt16 address, char* buffer, std::size_t size);

    uInt8 getA() const;
    void setA(uInt8 value);
    uInt8 getX() const;
    void setX(uInt8 value);
    uInt8 getY() const;
    void setY(uInt8 value);
    uInt8 getSP() const;
    void setSP(uInt8 value);
    uInt16 getPC() const;
    void setPC(uInt16 value);
    uInt8 getStatus() const;
    void setStatus(uInt8 value);

  private:
    uInt16 peekWord(uInt16 address);

    System* mySystem;
};

// Writes the mode's seven-character name; a value above 12 writes nothing.
std::ostream& operator<<(std::ostream& out, const M6502::AddressingMode& mode);

#endif
