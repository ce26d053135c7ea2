-- Employees, and the rights of the employee a database login belongs to. The station finds the
-- employee of the logged-in user by username, compared without regard to case (database logins
-- come back in lower case).

CREATE SEQUENCE vegra_rh.sq_funcionario;

CREATE TABLE vegra_rh.funcionario (
    id_funcionario                integer PRIMARY KEY DEFAULT nextval('vegra_rh.sq_funcionario'),
    nome                          varchar(150) NOT NULL,
    username                      varchar(60),  -- database login
    ativo                         smallint DEFAULT 1,
    permite_liberar_pes_carcaca   smallint DEFAULT 0, -- may re-open a closed lot's weighing
    imprimir_pesagem_carcaca      smallint DEFAULT 0, -- prints the tape report while weighing
    permite_acompanhar_peso_abate smallint DEFAULT 0  -- sees the weighing discount marks
);
CREATE UNIQUE INDEX funcionario_username ON vegra_rh.funcionario (upper(username));
