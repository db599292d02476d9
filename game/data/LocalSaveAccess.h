#pragma once
// Where code that reads or edits the local save document finds it. The local
// save system installs its document when it wakes and removes it when it goes;
// until then there is none, and callers treat the local lists as empty.
// Nothing here writes the file: callers save through the local save system.
class LocalSaveJsonData;

class LocalSaveAccess {
public:
    LocalSaveAccess() = delete;

    static LocalSaveJsonData* Document() { return _document; }
    static void SetDocument(LocalSaveJsonData* document) { _document = document; }

private:
    static inline LocalSaveJsonData* _document = nullptr;
};
