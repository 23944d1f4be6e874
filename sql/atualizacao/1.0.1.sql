-- Script do KORVA - 1.0.1

-- CEP e telefone dos pacientes só com algarismos, como a página de pacientes grava
UPDATE paciente
   SET num_cep = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(num_cep,
                 '-', ''), '.', ''), ' ', ''), '(', ''), ')', ''), '_', ''), '/', '')
 WHERE num_cep SIMILAR TO '%[-. ()_/]%';
UPDATE paciente
   SET num_telefone = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(num_telefone,
                      '-', ''), '.', ''), ' ', ''), '(', ''), ')', ''), '_', ''), '/', '')
 WHERE num_telefone SIMILAR TO '%[-. ()_/]%';
COMMIT;
