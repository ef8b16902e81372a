/*
 * Gives the picture interface empty construction and destruction; assignment asserts.
 */
#include "MediaSrc.hxx"

MediaSource::MediaSource()
{
}

MediaSource::~MediaSource()
{
}

MediaSource& MediaSource::operator=(const MediaSource&)
{
  plarixAssert(false);
  return *this;
}
