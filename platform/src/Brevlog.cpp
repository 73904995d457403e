/*
 * Registers message descriptions under small integer ids and rebuilds readable messages from the
 * ids and arguments in a ring buffer.
 */
#include <Brevlog/Brevlog.h>

#include <algorithm>

namespace Brevlog {

TraceFile* theTraceFile = nullptr;

// Ids start at 1, so id n sits at index n - 1 and 0 is left for a site without a description.
MsgDesc::MsgDesc(TraceFile* traceFile, char const* file, int line)
    : traceFile_(*traceFile), id_(static_cast<int>(traceFile->descriptors_.size()) + 1) {
  traceFile_.descriptors_.push_back({{file, line, {}}});
}

MsgDesc& MsgDesc::operator<<(char const* text) {
  text_ += text;
  return *this;
}

MsgDesc& MsgDesc::operator<<(Varg) {
  argumentAt_ = text_.size();
  return *this;
}

void MsgDesc::finish() {
  auto& descriptor = traceFile_.descriptors_[static_cast<std::size_t>(id_ - 1)];
  descriptor.message.text = text_;
  descriptor.hasArgument = format_.types() == "i";
  descriptor.argumentAt = argumentAt_;
}

TraceFile::~TraceFile() {
  // Zeroes the ids held at the sites, since they index descriptors that go with this file.
  for (int* id : siteIds_) *id = 0;
  if (theTraceFile == this) theTraceFile = nullptr;
}

std::vector<TraceFile::Message> TraceFile::messages(std::size_t ring) const {
  RingBuf const& buffer = rings_.at(ring);
  std::vector<Message> result;
  // Starts at the oldest record still held. Were the capacity 4, with 10 written, n would run from
  // 6 to 9 and read slots 2, 3, 0 and 1.
  for (U64 n = buffer.written_ - std::min<U64>(buffer.written_, RingBuf::capacity); n < buffer.written_; ++n) {
    auto const [id, argument] = buffer.records_[static_cast<std::size_t>(n % RingBuf::capacity)];
    Descriptor const& descriptor = descriptors_.at(static_cast<std::size_t>(id - 1));
    result.push_back(descriptor.message);
    if (descriptor.hasArgument) result.back().text.insert(descriptor.argumentAt, std::to_string(argument));
  }
  return result;
}

}  // namespace Brevlog
