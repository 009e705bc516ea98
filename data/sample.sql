-- Sample rows of the parts database: invented "DEMO-" parts for trying the program and for the tests.
-- Specification rows go into the staging table SampleSpec (no linear columns); the builder moves them into
-- DeviceSpec, computing Gain_W, OIP3_W, OP1dB_W and NF_W from the dB columns.

INSERT INTO AppInfo (AppInfoID, Flag_ImportCustomDevicesFromXml) VALUES (1, 0);

INSERT INTO AppInfo_DatabaseVersions (ID, DBVersion) VALUES
  (1, '1.0 sample'),
  (2, '1.1 sample'),
  (3, '1.2 sample');

INSERT INTO DeviceTypes (DeviceType, TypeDescription, DevTypeOrder, TxMode, RxMode) VALUES
  ('Device',       NULL,  0, 1, 1),
  ('Temp Part',    NULL,  1, 1, 1),
  ('Amp',          NULL, 10, 1, 1),
  ('Atten',        NULL, 20, 1, 1),
  ('BPF',          NULL, 30, 1, 1),
  ('HPF',          NULL, 30, 1, 1),
  ('LPF',          NULL, 30, 1, 1),
  ('IF SAW',       NULL, 32, 1, 1),
  ('RF SAW Tx',    NULL, 32, 1, 0),
  ('RF SAW Rx',    NULL, 32, 0, 1),
  ('Match',        NULL, 40, 1, 1),
  ('Balun 1:1',    NULL, 45, 1, 1),
  ('Balun 1:2',    NULL, 45, 1, 1),
  ('Balun 1:4',    NULL, 45, 1, 1),
  ('Balun 1:9',    NULL, 45, 1, 1),
  ('Balun 2:1',    NULL, 45, 1, 1),
  ('Balun 4:1',    NULL, 45, 1, 1),
  ('Balun 9:1',    NULL, 45, 1, 1),
  ('Switch',       NULL, 50, 1, 1),
  ('DGA/DSA',      NULL, 60, 1, 1),
  ('VGA/VVA',      NULL, 60, 1, 1),
  ('Mixer (Tx)',   NULL, 70, 1, 0),
  ('Mixer (Rx)',   NULL, 70, 0, 1),
  ('MixerPll(Tx)', NULL, 72, 1, 0),
  ('MixerPll(Rx)', NULL, 72, 0, 1),
  ('IQ-Mod',       NULL, 80, 1, 0),
  ('IQ-ModPLL',    NULL, 80, 1, 0),
  ('IQ-Dmod',      NULL, 80, 0, 1),
  ('IQ-DModPll',   NULL, 80, 0, 1),
  ('DAC',          NULL, 90, 1, 0),
  ('Dual DAC',     NULL, 90, 1, 0),
  ('ADC',          NULL, 90, 0, 1),
  ('Dual ADC',     NULL, 90, 0, 1),
  ('IF Rcvr',      NULL, 95, 0, 1),
  ('Dual IF Rcvr', NULL, 95, 0, 1),
  ('Quad IF Rcvr', NULL, 95, 0, 1),
  ('Rload',        NULL, 99, 1, 1);

-- Voltage in V, Current in mA.
INSERT INTO Devices (PartNumber, DeviceType, Voltage, Current, TxMode, RxMode) VALUES
  ('DEMO-LNA-01',   'Amp',          5.0,  60,   1, 1),  -- broadband, five stored frequencies
  ('DEMO-LNA-02',   'Amp',          3.3,  25,   0, 1),  -- receive mode only
  ('DEMO-PA-01',    'Amp',          5.0,  450,  1, 0),  -- transmit mode only
  ('DEMO-AMP-01',   'Amp',          5.0,  80,   1, 1),  -- has a 0 MHz row
  ('DEMO-AMP-02',   'Amp',          5.0,  90,   1, 1),  -- 100 / 200 / 400 MHz
  ('DEMO-AMP-03',   'Amp',          3.3,  40,   1, 1),  -- a single stored frequency
  ('DEMO-AMP-05''B', 'Amp',         5.0,  55,   1, 1),  -- part number with an apostrophe
  ('DEMO-DRV-01',   'Amp',          5.0,  120,  1, 1),
  ('DEMO-ATT-01',   'Atten',        0,    0,    1, 1),
  ('DEMO-ATT-02',   'Atten',        0,    0,    1, 1),
  ('DEMO-BPF-01',   'BPF',          0,    0,    1, 1),
  ('DEMO-HPF-01',   'HPF',          0,    0,    1, 1),
  ('DEMO-LPF-01',   'LPF',          0,    0,    1, 1),
  ('DEMO-SAW-01',   'IF SAW',       0,    0,    1, 1),
  ('DEMO-SAW-02',   'RF SAW Tx',    0,    0,    1, 0),
  ('DEMO-SAW-03',   'RF SAW Rx',    0,    0,    0, 1),
  ('DEMO-MTC-01',   'Match',        0,    0,    1, 1),  -- 50 to 200 ohm
  ('DEMO-BAL-11',   'Balun 1:1',    0,    0,    1, 1),
  ('DEMO-BAL-12',   'Balun 1:2',    0,    0,    1, 1),
  ('DEMO-BAL-14',   'Balun 1:4',    0,    0,    1, 1),
  ('DEMO-BAL-19',   'Balun 1:9',    0,    0,    1, 1),
  ('DEMO-BAL-21',   'Balun 2:1',    0,    0,    1, 1),
  ('DEMO-BAL-41',   'Balun 4:1',    0,    0,    1, 1),
  ('DEMO-BAL-91',   'Balun 9:1',    0,    0,    1, 1),
  ('DEMO-SW-01',    'Switch',       3.3,  0.1,  1, 1),  -- fractional supply current
  ('DEMO-RL-01',    'Rload',        0,    0,    1, 1),
  ('DEMO-VGA-01',   'VGA/VVA',      5.0,  100,  1, 1),  -- gain settings differ between frequencies
  ('DEMO-DSA-01',   'DGA/DSA',      3.3,  2,    1, 1),  -- negative gain settings
  ('DEMO-MIX-01',   'Mixer (Tx)',   5.0,  70,   1, 0),  -- one row per mode, spec rows told apart by isRxMode
  ('DEMO-MIX-01',   'Mixer (Rx)',   5.0,  70,   0, 1),
  ('DEMO-MXP-01',   'MixerPll(Tx)', 3.3,  180,  1, 0),
  ('DEMO-MXP-02',   'MixerPll(Rx)', 3.3,  170,  0, 1),
  ('DEMO-IQM-01',   'IQ-Mod',       5.0,  160,  1, 0),
  ('DEMO-IQM-02',   'IQ-ModPLL',    3.3,  250,  1, 0),
  ('DEMO-IQD-01',   'IQ-Dmod',      5.0,  150,  0, 1),
  ('DEMO-IQD-02',   'IQ-DModPll',   3.3,  240,  0, 1),
  ('DEMO-DAC-01',   'DAC',          1.8,  120,  1, 0),
  ('DEMO-DAC-02',   'Dual DAC',     1.8,  230,  1, 0),
  ('DEMO-ADC-01',   'ADC',          1.8,  140,  0, 1),
  ('DEMO-ADC-02',   'Dual ADC',     1.8,  260,  0, 1),
  ('DEMO-IFR-01',   'IF Rcvr',      3.3,  90,   0, 1),
  ('DEMO-IFR-02',   'Dual IF Rcvr', 3.3,  170,  0, 1),
  ('DEMO-IFR-03',   'Quad IF Rcvr', 3.3,  330,  0, 1);

CREATE TEMP TABLE SampleSpec (
  DeviceID  TEXT NOT NULL,
  Frequency REAL NOT NULL,  -- MHz
  Gain      REAL NOT NULL,  -- dB
  OIP3      REAL NOT NULL,  -- dBm
  OP1dB     REAL NOT NULL,  -- dBm
  NF        REAL NOT NULL,  -- dB
  isRxMode  INTEGER NOT NULL DEFAULT 0,
  InputZ    REAL NOT NULL DEFAULT 50,
  OutputZ   REAL NOT NULL DEFAULT 50
);

INSERT INTO SampleSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF) VALUES
  ('DEMO-LNA-01',   100, 21.5, 34.0, 20.5, 0.9),
  ('DEMO-LNA-01',   500, 20.8, 35.5, 21.0, 0.8),
  ('DEMO-LNA-01',  1000, 19.6, 36.0, 21.2, 0.9),
  ('DEMO-LNA-01',  2000, 17.9, 35.2, 20.8, 1.1),
  ('DEMO-LNA-01',  4000, 15.3, 33.4, 19.6, 1.4),
  ('DEMO-LNA-02',   700, 18.2, 30.5, 17.0, 0.6),
  ('DEMO-LNA-02',  900, 17.6, 31.0, 17.4, 0.6),
  ('DEMO-LNA-02',  1800, 15.9, 30.1, 16.8, 0.7),
  ('DEMO-PA-01',    700, 31.0, 48.0, 36.5, 5.5),
  ('DEMO-PA-01',    900, 30.2, 48.5, 36.8, 5.6),
  ('DEMO-PA-01',   1800, 28.4, 47.2, 35.9, 6.0),
  ('DEMO-AMP-01',     0, 15.0, 32.0, 18.0, 3.0),
  ('DEMO-AMP-01',   100, 14.6, 33.0, 18.5, 2.8),
  ('DEMO-AMP-01',   500, 14.1, 33.5, 18.7, 2.9),
  ('DEMO-AMP-02',   100, 12.0, 30.0, 16.0, 2.0),
  ('DEMO-AMP-02',   200, 11.5, 31.0, 16.5, 2.1),
  ('DEMO-AMP-02',   400, 10.5, 32.0, 17.0, 2.3),
  ('DEMO-AMP-03',   900, 16.0, 29.0, 14.5, 1.5),
  ('DEMO-AMP-05''B', 450, 13.2, 28.0, 13.9, 2.6),
  ('DEMO-AMP-05''B', 900, 12.7, 28.6, 14.1, 2.7),
  ('DEMO-DRV-01',   800, 18.4, 41.0, 26.0, 3.8),
  ('DEMO-DRV-01',  1600, 17.1, 40.2, 25.4, 4.0),
  ('DEMO-DRV-01',  2400, 15.8, 39.0, 24.6, 4.3),
  ('DEMO-ATT-01',   100, -3.0, 60.0, 50.0, 3.0),
  ('DEMO-ATT-01',  3000, -3.2, 60.0, 50.0, 3.2),
  ('DEMO-ATT-02',   100, -6.0, 60.0, 50.0, 6.0),
  ('DEMO-ATT-02',  3000, -6.3, 60.0, 50.0, 6.3),
  ('DEMO-BPF-01',   850, -2.4, 70.0, 60.0, 2.4),
  ('DEMO-BPF-01',   900, -1.8, 70.0, 60.0, 1.8),
  ('DEMO-BPF-01',   950, -2.3, 70.0, 60.0, 2.3),
  ('DEMO-HPF-01',   500, -1.2, 70.0, 60.0, 1.2),
  ('DEMO-HPF-01',  2000, -0.8, 70.0, 60.0, 0.8),
  ('DEMO-LPF-01',   100, -0.5, 70.0, 60.0, 0.5),
  ('DEMO-LPF-01',  1000, -0.9, 70.0, 60.0, 0.9),
  ('DEMO-SAW-01',    70, -8.5, 50.0, 40.0, 8.5),
  ('DEMO-SAW-01',   140, -9.5, 50.0, 40.0, 9.5),
  ('DEMO-SAW-02',   900, -2.5, 55.0, 35.0, 2.5),
  ('DEMO-SAW-03',   900, -2.2, 55.0, 35.0, 2.2),
  ('DEMO-SW-01',    900, -0.4, 65.0, 35.0, 0.4),
  ('DEMO-SW-01',   2400, -0.7, 64.0, 34.0, 0.7),
  ('DEMO-RL-01',    100,  0.0, 100.0, 90.0, 0.0);

-- Impedance transformers: InputZ and OutputZ in ohm.
INSERT INTO SampleSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF, InputZ, OutputZ) VALUES
  ('DEMO-MTC-01',   900, -0.3, 80.0, 70.0, 0.3,  50, 200),
  ('DEMO-BAL-11',   900, -0.5, 80.0, 70.0, 0.5,  50,  50),
  ('DEMO-BAL-12',   900, -0.6, 80.0, 70.0, 0.6,  50, 100),
  ('DEMO-BAL-14',   900, -0.7, 80.0, 70.0, 0.7,  50, 200),
  ('DEMO-BAL-19',   900, -0.9, 80.0, 70.0, 0.9,  50, 450),
  ('DEMO-BAL-21',   900, -0.6, 80.0, 70.0, 0.6, 100,  50),
  ('DEMO-BAL-41',   900, -0.7, 80.0, 70.0, 0.7, 200,  50),
  ('DEMO-BAL-91',   900, -0.9, 80.0, 70.0, 0.9, 450,  50),
  ('DEMO-IQM-01',  1800,  2.0, 24.0, 10.0, 14.0, 100, 50),
  ('DEMO-IQM-01',  2600,  1.2, 23.0,  9.5, 14.5, 100, 50),
  ('DEMO-IQM-02',  1800,  1.5, 22.0,  9.0, 15.0, 100, 50),
  ('DEMO-IQD-01',   900,  4.0, 30.0, 12.0, 12.0, 50, 200),
  ('DEMO-IQD-01',  1800,  3.5, 29.0, 11.5, 12.5, 50, 200),
  ('DEMO-IQD-02',  1800,  3.0, 28.0, 11.0, 13.0, 50, 200),
  ('DEMO-DAC-01',   100,  0.0, 30.0,  5.0, 30.0, 100, 50),
  ('DEMO-DAC-02',   100,  0.0, 29.0,  4.0, 31.0, 100, 50),
  ('DEMO-ADC-01',   100,  0.0, 35.0, 10.0, 28.0, 200, 50),
  ('DEMO-ADC-01',   250,  0.0, 33.0,  9.0, 29.0, 200, 50),
  ('DEMO-ADC-02',   100,  0.0, 34.0,  9.5, 29.0, 100, 50),
  ('DEMO-IFR-01',    70, 30.0, 20.0,  5.0, 6.0, 200, 1000),
  ('DEMO-IFR-02',    70, 28.0, 19.0,  4.0, 6.5, 200, 1000),
  ('DEMO-IFR-03',    70, 26.0, 18.0,  3.0, 7.0, 200, 1000),
  ('DEMO-MXP-01',  1800, -7.0, 22.0, 10.0, 9.0, 50, 50),
  ('DEMO-MXP-02',  1800, -7.5, 21.0,  9.0, 9.5, 50, 50);

-- Gain-controlled parts: one row per stored frequency and gain setting (Gain is the setting).
INSERT INTO SampleSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF) VALUES
  ('DEMO-VGA-01',  100, -10.0, 25.0, 12.0, 14.0),
  ('DEMO-VGA-01',  100,   0.0, 33.0, 18.0,  6.0),
  ('DEMO-VGA-01',  100,   5.0, 35.0, 19.0,  4.5),
  ('DEMO-VGA-01', 1000, -12.0, 24.0, 11.0, 15.0),
  ('DEMO-VGA-01', 1000,  -2.0, 31.0, 17.0,  7.0),
  ('DEMO-VGA-01', 1000,   3.0, 33.0, 18.0,  5.0),
  ('DEMO-VGA-01', 1000,   8.0, 34.0, 18.5,  4.0),
  ('DEMO-DSA-01',  500,  -6.0, 50.0, 30.0,  6.0),
  ('DEMO-DSA-01',  500,  -3.0, 50.0, 30.0,  3.0),
  ('DEMO-DSA-01',  500,   0.0, 50.0, 30.0,  1.5),
  ('DEMO-DSA-01', 2000,  -8.0, 48.0, 29.0,  8.0),
  ('DEMO-DSA-01', 2000,  -4.0, 48.0, 29.0,  4.0),
  ('DEMO-DSA-01', 2000,  -2.0, 48.0, 29.0,  2.5),
  ('DEMO-DSA-01', 2000,   0.0, 48.0, 29.0,  2.0);

-- Mixer: the same part number on both sides; isRxMode 0 is the transmit side, 1 the receive side.
INSERT INTO SampleSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF, isRxMode) VALUES
  ('DEMO-MIX-01',  900, -6.5, 20.0,  8.0, 7.0, 0),
  ('DEMO-MIX-01', 1800, -7.0, 19.0,  7.5, 7.5, 0),
  ('DEMO-MIX-01',  900, -6.0, 24.0, 10.0, 6.5, 1),
  ('DEMO-MIX-01', 1800, -6.8, 23.0,  9.5, 7.0, 1);
