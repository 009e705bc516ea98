-- Parts database schema (SQLite 3). The builder runs this first, then the sample rows.
-- Statements match values exactly (BINARY collation): part numbers and type names are compared as typed.
PRAGMA user_version = 1;                       -- schema version of the Linux port

-- Program settings; the program reads and clears only the first row (lowest AppInfoID).
CREATE TABLE AppInfo (
  AppInfoID INTEGER PRIMARY KEY,
  Flag_ImportCustomDevicesFromXml INTEGER NOT NULL DEFAULT 0 CHECK (Flag_ImportCustomDevicesFromXml IN (0,1))
) STRICT;

-- Version history; the row with the greatest ID is the current version.
CREATE TABLE AppInfo_DatabaseVersions (
  ID        INTEGER PRIMARY KEY,
  DBVersion TEXT NOT NULL                      -- shown in the about box
) STRICT;

-- Device types offered in the stages' type lists; the first two in list order are "Device" and "Temp Part".
CREATE TABLE DeviceTypes (
  DeviceTypeID    INTEGER PRIMARY KEY,         -- surrogate, never shown
  DeviceType      TEXT    NOT NULL,
  TypeDescription TEXT,                        -- written for custom types, never read
  DevTypeOrder    INTEGER NOT NULL DEFAULT 2,  -- list order; custom types get 2
  IsCustom        INTEGER NOT NULL DEFAULT 0 CHECK (IsCustom IN (0,1)),
  TxMode          INTEGER NOT NULL DEFAULT 0 CHECK (TxMode IN (0,1)),
  RxMode          INTEGER NOT NULL DEFAULT 0 CHECK (RxMode IN (0,1))
) STRICT;
CREATE INDEX DeviceTypes_Order ON DeviceTypes(DevTypeOrder, DeviceType);

-- One row per part (and per mode for a part listed under a different type in each mode, such as a mixer).
CREATE TABLE Devices (
  DeviceKey  INTEGER PRIMARY KEY,
  PartNumber TEXT NOT NULL,                    -- joins DeviceSpec.DeviceID; not unique (one row per mode)
  DeviceType TEXT NOT NULL,                    -- no foreign key: imported custom types may be absent
  Voltage    REAL NOT NULL DEFAULT 0,          -- V
  Current    REAL NOT NULL DEFAULT 0,          -- mA
  FreqLow    REAL,                             -- MHz; only carried by the custom devices file
  FreqHigh   REAL,                             -- MHz; likewise
  CustomPart INTEGER NOT NULL DEFAULT 0 CHECK (CustomPart IN (0,1)),
  TxMode     INTEGER NOT NULL DEFAULT 0 CHECK (TxMode IN (0,1)),
  RxMode     INTEGER NOT NULL DEFAULT 0 CHECK (RxMode IN (0,1))
) STRICT;
CREATE INDEX Devices_PartNumber ON Devices(PartNumber);
CREATE INDEX Devices_DeviceType ON Devices(DeviceType);

-- One row per part and stored frequency; further per gain setting (VGA/VVA, DGA/DSA) and mixer side.
-- No column name here occurs in Devices: the lookup reads the joined rows by bare column name.
CREATE TABLE DeviceSpec (
  SpecKey    INTEGER PRIMARY KEY,
  DeviceID   TEXT NOT NULL,                    -- Devices.PartNumber
  Frequency  REAL NOT NULL,                    -- MHz, lookup key
  Gain       REAL NOT NULL,                    -- dB; also the gain setting of VGA/VVA, DGA/DSA rows
  OIP3       REAL NOT NULL,                    -- dBm, output-referred
  OP1dB      REAL NOT NULL,                    -- dBm, output-referred
  NF         REAL NOT NULL,                    -- dB
  Gain_W     REAL NOT NULL,                    -- ratio 10^(Gain/10)
  OIP3_W     REAL NOT NULL,                    -- W 10^((OIP3-30)/10)
  OP1dB_W    REAL NOT NULL,                    -- W 10^((OP1dB-30)/10)
  NF_W       REAL NOT NULL,                    -- ratio 10^(NF/10)
  CustomSpec INTEGER NOT NULL DEFAULT 0 CHECK (CustomSpec IN (0,1)),
  isRxMode   INTEGER NOT NULL DEFAULT 0 CHECK (isRxMode IN (0,1)),  -- mixers: 1 receive side, 0 transmit side
  InputZ     REAL NOT NULL DEFAULT 50,         -- ohm
  OutputZ    REAL NOT NULL DEFAULT 50          -- ohm
) STRICT;
CREATE INDEX DeviceSpec_DeviceID_Frequency ON DeviceSpec(DeviceID, Frequency);
