// SPDX-License-Identifier: MIT
// At start-up, the copy an interrupted in-place save left is offered back:
// Yes writes it over the file; No (the default) leaves both and does not ask
// again. A copy equal to the file goes without a question; copies ignored as
// not the user's are named in one message first.
#pragma once

namespace zandrel {

class FileInput;
class FileOutput;
class InterruptedSaves;
class MessageBoxes;

struct InterruptedSaveOfferPorts {
  InterruptedSaves& saves;
  FileInput& files;
  FileOutput& output;
  MessageBoxes& messages;
};

void OfferInterruptedSaves(const InterruptedSaveOfferPorts& ports);

}  // namespace zandrel
