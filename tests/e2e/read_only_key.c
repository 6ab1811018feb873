/* Makes a registry key readable but not writable for everyone, as a
   machine-wide key is for a user without administrator rights.

       read_only_key HKLM|HKCU SUBKEY

   The key's new security lasts while the prefix's wineserver runs. */
#include <windows.h>
#include <aclapi.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 3 || (strcmp(argv[1], "HKLM") != 0 && strcmp(argv[1], "HKCU") != 0)) {
        fprintf(stderr, "usage: read_only_key HKLM|HKCU SUBKEY\n");
        return 2;
    }
    HKEY root = strcmp(argv[1], "HKLM") == 0 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY key;
    LONG result = RegCreateKeyExA(root, argv[2], 0, NULL, 0, WRITE_DAC, NULL, &key, NULL);
    if (result != ERROR_SUCCESS) {
        fprintf(stderr, "cannot open %s\\%s: %ld\n", argv[1], argv[2], result);
        return 1;
    }

    SID_IDENTIFIER_AUTHORITY world = {SECURITY_WORLD_SID_AUTHORITY};
    PSID everyone = NULL;
    AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
    EXPLICIT_ACCESSA read;
    memset(&read, 0, sizeof read);
    read.grfAccessPermissions = KEY_READ;
    read.grfAccessMode = SET_ACCESS;
    read.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    read.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    read.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    read.Trustee.ptstrName = (LPSTR)everyone;
    PACL acl = NULL;
    result = SetEntriesInAclA(1, &read, NULL, &acl);
    if (result == ERROR_SUCCESS)
        result = SetSecurityInfo(key, SE_REGISTRY_KEY,
                                 DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                 NULL, NULL, acl, NULL);
    if (result != ERROR_SUCCESS) {
        fprintf(stderr, "cannot set the key's security: %ld\n", result);
        return 1;
    }
    LocalFree(acl);
    FreeSid(everyone);
    RegCloseKey(key);
    return 0;
}
