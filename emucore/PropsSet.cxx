/*
 * Finds records by digest in one of two ways chosen at load: a binary search tree ordered by
 * string comparison and filled from the whole file, or a forward scan of the stream left open.
 * Call load before lookup, since it opens the stream and sets the fallback that the records read
 * and the empty results carry. The tree owns its nodes and the heap copies of the records in them.
 */
#include "PropsSet.hxx"

#include <vector>

PropertiesSet::PropertiesSet()
  : myTreeRoot(nullptr),
    myKeepInMemory(true),
    myFallback(nullptr)
{
}

PropertiesSet::~PropertiesSet()
{
  deleteTree(myTreeRoot);
}

// The search goes on into the fallback, so a record without a digest of its own is filed under the
// fallback's.
std::string PropertiesSet::keyOf(const Properties& properties)
{
  return properties.get("Cartridge.MD5");
}

void PropertiesSet::load(const std::string& filename, const Properties* fallback, bool keepInMemory)
{
  myKeepInMemory = keepInMemory;
  myFallback = fallback;
  myStream.open(filename.c_str());

  if(!myKeepInMemory)
    return;
  while(!myStream.fail())
  {
    Properties properties(myFallback);
    properties.load(myStream);
    // A record cut off by the end of the file leaves the stream failed.
    if(!myStream.fail())
      insert(properties);
  }
}

void PropertiesSet::lookup(const std::string& digest, Properties& out)
{
  if(myKeepInMemory)
    lookupInTree(digest, out);
  else
    lookupInFile(digest, out);
}

void PropertiesSet::lookupInTree(const std::string& digest, Properties& out)
{
  Node* node = myTreeRoot;
  while(node != nullptr)
  {
    int order = digest.compare(keyOf(*node->properties));
    if(order == 0)
    {
      out = *node->properties;
      return;
    }
    node = order < 0 ? node->left : node->right;
  }
  out = Properties(myFallback);
}

void PropertiesSet::lookupInFile(const std::string& digest, Properties& out)
{
  while(!myStream.fail())
  {
    Properties properties(myFallback);
    properties.load(myStream);
    // A record cut off by the end of the file is not accepted, even if its digest matches.
    if(!myStream.fail() && keyOf(properties) == digest)
    {
      out = properties;
      return;
    }
  }
  out = Properties(myFallback);
}

void PropertiesSet::insert(const Properties& properties)
{
  const std::string key = keyOf(properties);
  // Points at the link to be changed, the root or a child pointer, so an empty tree needs no case
  // of its own.
  Node** link = &myTreeRoot;
  while(*link != nullptr)
  {
    Node* node = *link;
    int order = key.compare(keyOf(*node->properties));
    // Of two records with the same digest the later one wins here, whereas a scan stops at the
    // first.
    if(order == 0)
    {
      delete node->properties;
      node->properties = new Properties(properties);
      return;
    }
    link = order < 0 ? &node->left : &node->right;
  }
  *link = new Node{new Properties(properties), nullptr, nullptr};
}

void PropertiesSet::save(std::ostream& out)
{
  // Nodes reach the second stack as node, right, left; popping it gives
  // left, right, node for every subtree.
  std::vector<Node*> pending;
  std::vector<Node*> reversed;
  if(myTreeRoot != nullptr)
    pending.push_back(myTreeRoot);
  // For a root B with children A and C, reversed receives B, C, A, and the records are written as
  // A, C, B.
  while(!pending.empty())
  {
    Node* node = pending.back();
    pending.pop_back();
    reversed.push_back(node);
    if(node->left != nullptr)
      pending.push_back(node->left);
    if(node->right != nullptr)
      pending.push_back(node->right);
  }
  while(!reversed.empty())
  {
    reversed.back()->properties->save(out);
    reversed.pop_back();
  }
}

void PropertiesSet::deleteTree(Node* node)
{
  std::vector<Node*> pending;
  if(node != nullptr)
    pending.push_back(node);
  while(!pending.empty())
  {
    Node* next = pending.back();
    pending.pop_back();
    // Both children are put on the stack before the node is deleted, as its links are gone
    // afterwards.
    if(next->left != nullptr)
      pending.push_back(next->left);
    if(next->right != nullptr)
      pending.push_back(next->right);
    delete next->properties;
    delete next;
  }
}
