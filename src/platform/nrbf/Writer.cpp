/*
 * Turns a value tree into the bytes of a .NET binary stream, working breadth first from a queue
 * instead of recursing. Writing an object puts its plain values and strings in place, but for each
 * nested object or list it only draws an id, writes a reference and queues the body for later. A
 * list takes two turns in the queue, one for its fields and one for its item array. Ids for
 * objects, strings and libraries come from one counter, so the order of calls decides the numbers
 * in the output. Library and class-layout maps ensure that later records refer back to
 * descriptions already written.
 */
#include "platform/nrbf/Writer.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/BitCast.h"
#include "platform/nrbf/Records.h"

namespace nrbf {
namespace {

// The capacity of a platform list after adding `count` items one by one:
// 0, then 4, doubling whenever it is full.
std::int32_t ListCapacity(size_t count) {
  // Capacities come out as 0 for no items, 4 for one to four, 8 for five and 16 for nine.
  if (count == 0) return 0;
  size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<std::int32_t>(capacity);
}

// The item type is embedded in the class name, so lists of different item classes get different
// names and thus separate layouts.
std::string ListClassName(const ListValue& list) {
  if (list.IsInt32List()) return std::string(kListClassPrefix) + "System.Int32, " + kCoreLibrary + "]]";
  return std::string(kListClassPrefix) + list.itemClass + ", " + list.itemLibrary + "]]";
}

class StreamWriter {
 public:
  // Serves one call per instance: the output is moved out at the end, and the counter and maps are
  // not reset.
  std::vector<std::uint8_t> Write(const ClassValue& root) {
    Record(RecordType::SerializedStreamHeader);
    // The header must name the root's id before the root is written; as the first id drawn it is
    // 1.
    const std::int32_t rootId = Schedule(&root, nullptr, false);
    Int32(rootId);
    Int32(-1);  // header id
    Int32(1);   // major version
    Int32(0);   // minor version
    while (!queue_.empty()) {
      // Copied before the pop, which destroys the front entry; the write below may also append to
      // the queue.
      Pending next = queue_.front();
      queue_.pop_front();
      if (next.object) WriteClass(next.id, *next.object);
      else if (next.itemsArray) WriteItems(next.id, *next.list);
      else WriteList(next.id, *next.list);
    }
    Record(RecordType::MessageEnd);
    return std::move(out_);
  }

 private:
  // A body still to be written. The pointers refer into the caller's tree, which must stay alive
  // and unchanged until the queue is empty. Either `object` or `list` is set; `itemsArray` selects
  // between a list's fields and its array.
  struct Pending {
    std::int32_t id;
    const ClassValue* object;
    const ListValue* list;
    bool itemsArray;
  };

  // --- primitives of the format
  void Byte(std::uint8_t b) { out_.push_back(b); }
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Int32(std::int32_t v) {
    // Shifting the unsigned form gives little-endian bytes on any host; -1 becomes FF FF FF FF.
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(u >> shift));
  }
  void Single(float v) { Int32(static_cast<std::int32_t>(BitCast<std::uint32_t>(v))); }
  // Length-prefixed: the byte count in 7-bit groups, low group first.
  void String(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // The high bit marks that another group follows: 300 is written as AC 02. Testing at the end
    // lets an empty string still write its single zero length byte.
    do {
      std::uint8_t group = n & 0x7f;
      n >>= 7;
      Byte(n ? group | 0x80 : group);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }

  // Draws the id at once so the caller can write a reference to a body that comes later. Nothing
  // is looked up, so each call yields a separate object, even for equal content.
  std::int32_t Schedule(const ClassValue* object, const ListValue* list, bool itemsArray) {
    const std::int32_t id = nextId_++;
    queue_.push_back({id, object, list, itemsArray});
    return id;
  }

  // A library gets its id and its record just before the first record that names it.
  std::int32_t Library(const std::string& name) {
    // The 0 is a placeholder, so a known library uses up no id.
    auto [it, added] = libraries_.try_emplace(name, 0);
    if (added) {
      it->second = nextId_++;
      Record(RecordType::BinaryLibrary);
      Int32(it->second);
      String(name);
    }
    return it->second;
  }

  // Key of a class layout: objects with equal keys share one metadata record.
  static std::string LayoutKey(const std::string& name, const std::string& library, const ClassValue* members) {
    std::string key = name + '\n' + library;
    // Member kinds belong in the key because the types in the metadata are derived from the
    // values: a member that is null in one object and a string in another needs two layouts.
    if (members)
      for (const Member& m : members->members) key += '\n' + m.name + ':' + m.value.KindName();
    return key;
  }

  // Returns true when a class with this layout was written before: then
  // only a ClassWithId record is needed.
  bool WriteClassWithId(std::int32_t id, const std::string& key) {
    // The map keeps the id of the first object with the layout, which later ClassWithId records
    // cite as their metadata source.
    auto [it, added] = layouts_.try_emplace(key, id);
    if (added) return false;
    Record(RecordType::ClassWithId);
    Int32(id);
    Int32(it->second);
    return true;
  }

  void WriteClass(std::int32_t id, const ClassValue& object) {
    // Libraries of the class and of its members' classes come first.
    const bool system = object.library.empty();
    const std::int32_t libraryId = system ? 0 : Library(object.library);
    // This has to finish before the class record starts, since a new library writes a whole record
    // of its own. It also guarantees that the lookup in WriteTypeInfo finds its entry.
    for (const Member& m : object.members)
      if (const ClassValue* c = m.value.As<ClassValue>(); c && !c->library.empty()) Library(c->library);

    if (!WriteClassWithId(id, LayoutKey(object.name, object.library, &object))) {
      Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      Int32(id);
      String(object.name);
      Int32(static_cast<std::int32_t>(object.members.size()));
      // The format wants the metadata by column: all names, then all type bytes, then all extra
      // type details, hence three passes.
      for (const Member& m : object.members) String(m.name);
      for (const Member& m : object.members) Byte(static_cast<std::uint8_t>(TypeOf(m.value)));
      for (const Member& m : object.members) WriteTypeInfo(m.value);
      if (!system) Int32(libraryId);
    }
    // Values follow in either case, in the member order of the layout.
    for (const Member& m : object.members) WriteMemberValue(m.value);
  }

  void WriteList(std::int32_t id, const ListValue& list) {
    const std::int32_t itemLibrary = list.IsInt32List() ? 0 : Library(list.itemLibrary);
    const std::string className = ListClassName(list);
    if (!WriteClassWithId(id, LayoutKey(className, "", nullptr))) {
      Record(RecordType::SystemClassWithMembersAndTypes);
      Int32(id);
      String(className);
      Int32(3);
      String("_items");
      String("_size");
      String("_version");
      Byte(static_cast<std::uint8_t>(list.IsInt32List() ? BinaryType::PrimitiveArray : BinaryType::Class));
      Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
      Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
      if (list.IsInt32List()) {
        Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
      } else {
        String(list.itemClass + "[]");
        Int32(itemLibrary);
      }
      Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
      Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    }
    // The three values match the declared order `_items`, `_size`, `_version`; the array itself is
    // queued.
    Record(RecordType::MemberReference);
    Int32(Schedule(nullptr, &list, true));
    Int32(static_cast<std::int32_t>(list.items.size()));
    Int32(static_cast<std::int32_t>(list.items.size()));  // version: one change per added item
  }

  void WriteItems(std::int32_t id, const ListValue& list) {
    const std::int32_t capacity = ListCapacity(list.items.size());
    if (list.IsInt32List()) {
      Record(RecordType::ArraySinglePrimitive);
      Int32(id);
      Int32(capacity);
      Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
      // Throws std::bad_variant_access if an item is not an Int32, null included.
      for (const Value& item : list.items) Int32(std::get<std::int32_t>(item.data));
      // Pads to the declared capacity, as the array length promises: five items are followed by
      // three zeros.
      for (size_t i = list.items.size(); i < static_cast<size_t>(capacity); ++i) Int32(0);
      return;
    }
    // WriteList has already registered this library, so this only fetches its id.
    const std::int32_t itemLibrary = Library(list.itemLibrary);
    Record(RecordType::BinaryArray);
    Int32(id);
    Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
    Int32(1);  // rank
    Int32(capacity);
    Byte(static_cast<std::uint8_t>(BinaryType::Class));
    String(list.itemClass);
    Int32(itemLibrary);
    std::int32_t nulls = 0;
    for (const Value& item : list.items) {
      if (item.As<Null>()) {
        ++nulls;
        continue;
      }
      // Flushes the run of nulls before the next reference, keeping items at their positions.
      WriteNulls(nulls);
      nulls = 0;
      Record(RecordType::MemberReference);
      Int32(Schedule(&std::get<ClassValue>(item.data), nullptr, false));
    }
    // Trailing null items and unused capacity merge into one run: five items ending in one null,
    // with capacity 8, give 1 + 8 - 5 = 4.
    WriteNulls(nulls + capacity - static_cast<std::int32_t>(list.items.size()));
  }

  // Picks the shortest record for the run; a count of 0 writes nothing. The one-byte form ends at
  // 255.
  void WriteNulls(std::int32_t count) {
    if (count == 1) {
      Record(RecordType::ObjectNull);
    } else if (count > 1 && count < 256) {
      Record(RecordType::ObjectNullMultiple256);
      Byte(static_cast<std::uint8_t>(count));
    } else if (count >= 256) {
      Record(RecordType::ObjectNullMultiple);
      Int32(count);
    }
  }

  static BinaryType TypeOf(const Value& v) {
    if (v.As<bool>() || v.As<std::int32_t>() || v.As<float>()) return BinaryType::Primitive;
    if (v.As<std::string>()) return BinaryType::String;
    if (v.As<ListValue>()) return BinaryType::SystemClass;
    if (const ClassValue* c = v.As<ClassValue>()) return c->library.empty() ? BinaryType::SystemClass : BinaryType::Class;
    // A null has no known class, so it is declared as Object, which needs no extra type detail.
    return BinaryType::Object;
  }

  void WriteTypeInfo(const Value& v) {
    if (v.As<bool>()) Byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
    else if (v.As<std::int32_t>()) Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    else if (v.As<float>()) Byte(static_cast<std::uint8_t>(PrimitiveType::Single));
    else if (const ListValue* l = v.As<ListValue>()) String(ListClassName(*l));
    else if (const ClassValue* c = v.As<ClassValue>()) {
      String(c->name);
      if (!c->library.empty()) Int32(libraries_.at(c->library));
    }
  }

  void WriteMemberValue(const Value& v) {
    if (const bool* b = v.As<bool>()) {
      // Primitives are bare bytes without a record type, because the class metadata already
      // declares them.
      Byte(*b ? 1 : 0);
    } else if (const std::int32_t* i = v.As<std::int32_t>()) {
      Int32(*i);
    } else if (const float* f = v.As<float>()) {
      Single(*f);
    } else if (const std::string* s = v.As<std::string>()) {
      Record(RecordType::BinaryObjectString);
      // Strings are written in place and draw their id here, so equal strings are repeated under
      // new ids.
      Int32(nextId_++);
      String(*s);
    } else if (const ClassValue* c = v.As<ClassValue>()) {
      Record(RecordType::MemberReference);
      Int32(Schedule(c, nullptr, false));
    } else if (const ListValue* l = v.As<ListValue>()) {
      Record(RecordType::MemberReference);
      Int32(Schedule(nullptr, l, false));
    } else {
      Record(RecordType::ObjectNull);
    }
  }

  std::vector<std::uint8_t> out_;
  std::int32_t nextId_ = 1;
  std::map<std::string, std::int32_t> libraries_;
  std::map<std::string, std::int32_t> layouts_;
  std::deque<Pending> queue_;
};

}  // namespace

std::vector<std::uint8_t> Writer::Write(const ClassValue& root) { return StreamWriter().Write(root); }

}  // namespace nrbf
