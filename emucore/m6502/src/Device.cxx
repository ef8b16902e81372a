/*
 * Supplies Device's defaults: no System yet, and no cycle stamps to rebase.
 */
#include "Device.hxx"

Device::Device()
  : mySystem(nullptr)
{
}

Device::~Device()
{
}

void Device::rebaseCycles()
{
}
