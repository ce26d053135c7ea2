-- The plant database's schemas. Each former package becomes a schema of its own (db/packages).
CREATE SCHEMA IF NOT EXISTS vegra;
CREATE SCHEMA IF NOT EXISTS vegra_pec;
CREATE SCHEMA IF NOT EXISTS vegra_pcp;
CREATE SCHEMA IF NOT EXISTS vegra_mat;
CREATE SCHEMA IF NOT EXISTS vegra_fis;
CREATE SCHEMA IF NOT EXISTS vegra_ven;
CREATE SCHEMA IF NOT EXISTS vegra_fin;
CREATE SCHEMA IF NOT EXISTS vegra_rh;
