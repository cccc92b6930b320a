// A hook called before every change WriteFile, SetEndOfFile or a replacing MoveFileExA makes to a file,
// with none by default: a fault test stops the program there, as a crash or a kill between two writes
// would.
#pragma once

using FileWriteHook = void (*)();
void SetFileWriteHook(FileWriteHook hook);
