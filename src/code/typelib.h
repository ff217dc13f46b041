#pragma once
// The type-library reader: libraries described by text files of our own format (see
// share/typelibs/README.md), parsed into read-only models and found by GUID, name or file name.
// Name lookups ignore case (Windows-1252). Nothing here reads a file outside the folder it is given.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/project.h"

namespace vantix::code {

// The variant types a member or parameter can have; numbers are the platform's own.
namespace vt {
inline constexpr int Empty = 0;
inline constexpr int Integer = 2;
inline constexpr int Long = 3;
inline constexpr int Single = 4;
inline constexpr int Double = 5;
inline constexpr int Currency = 6;
inline constexpr int Date = 7;
inline constexpr int String = 8;
inline constexpr int Object = 9;
inline constexpr int Boolean = 11;
inline constexpr int Variant = 12;
inline constexpr int Unknown = 13;
inline constexpr int Decimal = 14;
inline constexpr int Byte = 17;
inline constexpr int LongLong = 20;
inline constexpr int Void = 24;
inline constexpr int UserDefined = 29;  // a named type of a library
inline constexpr int Array = 0x2000;    // flag combined with the element type
}  // namespace vt

// Type flags a library type can carry; numbers are the platform's own.
namespace typeflag {
inline constexpr int AppObject = 0x01;
inline constexpr int CanCreate = 0x02;
inline constexpr int PredeclId = 0x08;
inline constexpr int Hidden = 0x10;
inline constexpr int Control = 0x20;
}  // namespace typeflag

enum class LibraryTypeKind { Enum, Record, Module, Interface, Dispatch, CoClass, Alias, Union };
enum class LibraryMemberKind { PropertyGet, Method, Event, Field, Constant };

// A member's or alias's type: a variant type, or (UserDefined) a named type, with the library
// that defines it when that is not the library holding the reference.
struct LibraryTypeRef {
    int lVarType = vt::Void;
    std::string sTypeName;
    std::string sLibraryName;  // empty: the same library

    bool bIsNamed() const { return lVarType == vt::UserDefined; }
};

struct LibraryParameter {
    std::string Name;
    LibraryTypeRef Type;
    bool IsOptional = false;
};

struct LibraryMember {
    std::string Name;
    LibraryMemberKind Kind = LibraryMemberKind::Method;
    LibraryTypeRef ReturnType;
    std::vector<LibraryParameter> Parameters;
    std::int32_t Value = 0;  // enumeration members only
};

struct LibraryType {
    std::string Name;
    LibraryTypeKind Kind = LibraryTypeKind::Dispatch;
    int TypeFlags = 0;
    std::string BaseName;    // a type of the same library whose members this one also has
    LibraryTypeRef AliasOf;  // aliases only
    std::vector<LibraryMember> Members;
};

// One parsed library. Types keep the order of the description file.
class TypeLibrary {
public:
    const std::string& Name() const { return m_sName; }
    const std::vector<std::string>& Guids() const { return m_colGuids; }
    const std::vector<std::string>& FileNames() const { return m_colFileNames; }
    const std::string& Version() const { return m_sVersion; }
    const std::string& Description() const { return m_sDescription; }
    const std::vector<LibraryType>& Types() const { return m_colTypes; }

    // 0-based number of the type of that name, or -1.
    long lGetTypeNumber(const std::string& name) const;
    const LibraryType* objGetType(const std::string& name) const;
    // Follows aliases to a type of this library; nothing when the chain leaves it or loops.
    const LibraryType* objResolveAlias(const LibraryType* type) const;
    // The member of that name and kind, looked up in the type and then along its base types.
    const LibraryMember* objFindMember(const LibraryType& type, const std::string& name, LibraryMemberKind kind) const;
    // Every member of the type, its own first, then its base types' (a name listed once).
    std::vector<const LibraryMember*> colGetMembers(const LibraryType& type) const;

    // Parses a description; on failure the error reads "<sourceName>:<line>: <cause>".
    static std::shared_ptr<TypeLibrary> objParse(const std::string& text, const std::string& sourceName,
                                                 std::string& error);

private:
    friend class TypeLibraryParser;
    std::string m_sName;
    std::vector<std::string> m_colGuids;
    std::vector<std::string> m_colFileNames;
    std::string m_sVersion;
    std::string m_sDescription;
    std::vector<LibraryType> m_colTypes;
    std::map<std::string, long> m_colTypeIndex;  // upper-cased name -> number
};

// The shipped descriptions of one folder, read on first use. A file that cannot be read or parsed
// is skipped and its error kept; the others stay usable.
class TypeLibraryCatalog {
public:
    static constexpr std::uintmax_t MaxFileSize = 4u * 1024u * 1024u;
    static constexpr std::size_t MaxFiles = 256;

    explicit TypeLibraryCatalog(std::string folder);

    // Keys must consist of [A-Za-z0-9_.{}-]; any other key finds nothing.
    std::shared_ptr<const TypeLibrary> objFindByGuid(const std::string& guid) const;
    std::shared_ptr<const TypeLibrary> objFindByName(const std::string& name) const;
    std::shared_ptr<const TypeLibrary> objFindByFileName(const std::string& fileName) const;
    // The description of a type-library reference: by GUID, else by name, else by the file name
    // part of its path (the path itself is never opened). Nothing for a project reference.
    std::shared_ptr<const TypeLibrary> objFindForReference(host::Reference& reference) const;

    const std::vector<std::string>& Errors() const;
    const std::vector<std::shared_ptr<const TypeLibrary>>& Libraries() const;

private:
    void Load() const;
    std::shared_ptr<const TypeLibrary> objFind(const std::map<std::string, std::size_t>& index,
                                               const std::string& key) const;

    std::string m_sFolder;
    mutable bool m_bLoaded = false;
    mutable std::vector<std::shared_ptr<const TypeLibrary>> m_colLibraries;
    mutable std::vector<std::string> m_colErrors;
    mutable std::map<std::string, std::size_t> m_colByGuid;
    mutable std::map<std::string, std::size_t> m_colByName;
    mutable std::map<std::string, std::size_t> m_colByFileName;
};

// Windows-1252 upper case, the key of every case-insensitive lookup here.
std::string sTypeKey(const std::string& text);
bool bTypeNamesEqual(const std::string& a, const std::string& b);
// True when the key is non-empty and every character is one of [A-Za-z0-9_.{}-].
bool bIsSafeLibraryKey(const std::string& key);

}  // namespace vantix::code
