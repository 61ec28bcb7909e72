// SPDX-License-Identifier: MIT
// At start-up, each copy that a save left when it was interrupted while it
// rewrote a file in place is offered back, free of any window: the question
// names the file and the copy; Yes writes the copy back over the file, No
// (the default) leaves both as they are and the copy is not offered again.
// A copy that holds what the file holds anyway goes without a question;
// files ignored as not the user's own are named in one message first.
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
