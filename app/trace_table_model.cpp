/*
 * Shows trace records in an eight-column table that can be filtered by device and command text.
 * records_ holds the kept records, and shown_ holds the indexes of those that pass the filter;
 * rowCount counts shown_. append, clear and set_filter keep the two in step and tell the view
 * through row inserts or resets. devices_ and commands_ collect each distinct non-empty device and
 * command name they meet.
 */
#include "trace_table_model.h"

#include <QColor>
#include <QFontDatabase>

#include "skin_style.h"
#include "trace_fields.h"

namespace vela {
namespace {

QString words(const std::string& text) { return QString::fromStdString(text); }

// Keeps names in first-seen order and skips empty names and repeats.
void add_once(QStringList& list, const QString& name) {
  if (!name.isEmpty() && !list.contains(name)) list.append(name);
}

}  // namespace

TraceTableModel::TraceTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int TraceTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows.
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int TraceTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TraceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::TextAlignmentRole) {
    // The length column is right-aligned in both header and cells, so the numbers line up.
    return section == Length ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  static const char* const kTitles[ColumnCount] = {"TIME", "DIR", "LINK", "PEER", "DEVICE", "COMMAND", "LEN", "BYTES"};
  return QString::fromLatin1(kTitles[section]);
}

QVariant TraceTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TraceRecord& record = record_at(index.row());
  if (role == Qt::ForegroundRole) {
    // No-reply rows use the trouble colour in every column; other rows colour the direction by
    // sent or received, and show device and command brighter than the rest.
    if (record.direction == TraceDirection::NoReply) return style::trouble_text;
    if (index.column() == Direction)
      return record.direction == TraceDirection::Sent ? style::accent : style::lamp_green;
    return index.column() == Command || index.column() == Device ? style::caption : style::caption_dim;
  }
  if (role == Qt::TextAlignmentRole) {
    return index.column() == Length ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                    : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  // The hex bytes use a fixed-width font, and the no-reply wait text keeps the normal font.
  if (role == Qt::FontRole && index.column() == Content && record.direction != TraceDirection::NoReply) {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
  }
  // Tooltips repeat the cell text, so an elided cell can still be read in full.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (static_cast<Column>(index.column())) {
    case Time:
      return words(trace_clock_time(record));
    case Direction:
      return QString::fromLatin1(trace_direction_text(record.direction));
    case Carrier:
      return QString::fromLatin1(trace_carrier_text(record.carrier));
    case Peer:
      return words(trace_peer_text(record));
    case Device:
      return words(trace_device_text(record));
    case Command:
      return words(trace_command_text(record));
    case Length:
      return record.direction == TraceDirection::NoReply ? QString() : QString::number(record.bytes.size());
    case Content:
      return words(trace_content_text(record));
    case ColumnCount:
      break;
  }
  return {};
}

bool TraceTableModel::passes(const TraceRecord& record) const {
  // Each filter must match the shown text exactly, and an empty filter passes everything.
  if (!device_filter_.isEmpty() && words(trace_device_text(record)) != device_filter_) return false;
  return command_filter_.isEmpty() || words(trace_command_text(record)) == command_filter_;
}

void TraceTableModel::note_names(const TraceRecord& record) {
  add_once(devices_, words(trace_device_text(record)));
  add_once(commands_, words(trace_command_text(record)));
}

void TraceTableModel::append(std::vector<TraceRecord> records) {
  if (records.empty()) return;
  // The table is reset only when the total would pass kMaxRecords; below that, rows are inserted.
  if (records_.size() + records.size() > static_cast<std::size_t>(kMaxRecords)) {
    // Dropping from the front moves every row: tell the view all at once.
    beginResetModel();
    records_.insert(records_.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    // Whatever the total holds beyond kMaxRecords is dropped from the oldest end.
    const std::size_t excess = records_.size() > kMaxRecords ? records_.size() - kMaxRecords : 0;
    records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(excess));
    // Names are gathered again over every kept record; add_once makes the repeats harmless, and
    // names from dropped records stay in the lists.
    for (const TraceRecord& record : records_) note_names(record);
    rebuild_shown();
    endResetModel();
    return;
  }
  std::vector<std::size_t> added;
  for (TraceRecord& record : records) {
    note_names(record);
    // The index is taken before push_back, so it is the new record's position in records_.
    if (passes(record)) added.push_back(records_.size());
    records_.push_back(std::move(record));
  }
  // Records that all fail the filter are still kept, but change no rows.
  if (added.empty()) return;
  const int first = rowCount();
  // New rows go after the shown ones, since their indexes are appended in order.
  beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
  shown_.insert(shown_.end(), added.begin(), added.end());
  endInsertRows();
}

void TraceTableModel::clear() {
  beginResetModel();
  records_.clear();
  shown_.clear();
  devices_.clear();
  commands_.clear();
  endResetModel();
}

void TraceTableModel::set_filter(const QString& device, const QString& command) {
  beginResetModel();
  device_filter_ = device;
  command_filter_ = command;
  // Changing the filter rebuilds shown_ from every record inside a reset, since rows may appear or
  // vanish anywhere.
  rebuild_shown();
  endResetModel();
}

void TraceTableModel::rebuild_shown() {
  shown_.clear();
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (passes(records_[i])) shown_.push_back(i);
  }
}

}  // namespace vela
