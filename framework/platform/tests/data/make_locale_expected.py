#!/usr/bin/env python3
"""Writes LocaleExpected.inc: the weekday and month names of each language as iconv encodes them in
the language's code page, and digit groups as Python's format(n, ',') writes them. Run once; the
output is checked in."""
import subprocess

# (language id, code page, weekday names, month names); None where the language has no list.
NAMES = [
    (1, 'WINDOWS-1252', 'Monday Tuesday Wednesday Thursday Friday Saturday Sunday',
     'January February March April May June July August September October November December'),
    (3, 'WINDOWS-1252', 'Lundi Mardi Mercredi Jeudi Vendredi Samedi Dimanche',
     'Janvier Février Mars Avril Mai Juin Juillet Août Septembre Octobre Novembre Décembre'),
    (4, 'WINDOWS-1252', 'Montag Dienstag Mittwoch Donnerstag Freitag Samstag Sonntag',
     'Januar Februar März April Mai Juni Juli August September Oktober November Dezember'),
    (5, 'WINDOWS-1252', 'Lunedì Martedì Mercoledì Giovedì Venerdì Sabato Domenica',
     'gennaio febbraio marzo aprile maggio giugno luglio agosto settembre ottobre novembre dicembre'),
    (6, 'WINDOWS-1252', 'lunes martes miércoles jueves viernes sábado domingo',
     'enero febrero marzo abril mayo junio julio agosto septiembre octubre noviembre diciembre'),
    (7, 'WINDOWS-1252', 'Maandag Dinsdag Woensdag Donderdag Vrijdag Zaterdag Zondag',
     'januari februari maart april mei juni juli augustus september oktober november december'),
    (8, 'WINDOWS-1252', 'mandag tirsdag onsdag torsdag fredag lørdag søndag',
     'januar februar marts april maj juni juli august september oktober november december'),
    (9, 'WINDOWS-1252', 'måndag tisdag onsdag torsdag fredag lørdag søndag',
     'januari februari mars april maj juni juli augusti september oktober november december'),
    (10, 'WINDOWS-1252', 'mandag tirsdag onsdag torsdag fredag lørdag søntag', None),
    (11, 'WINDOWS-1252', 'Maanantai Tiistai Keskiviikko Torstai Perjantai Lauantai Sunnuntai',
     'tamikuu helmikuu maaliskuu huhtikuu toukokuu kesäkuu heinäkuu elokuu syyskuu lokakuu marraskuu joulukuu'),
    (13, 'WINDOWS-1251', None, 'Январь Февраль Март'),
    (14, 'WINDOWS-1252', 'Segunda Terça Quarta Quinta Sexta Sábado Domingo',
     'Janeiro Fevereiro Março Abril Maio Junho Julho Agosto Setembro Outubro Novembro Dezembro'),
]


def encoded(word, code_page):
    return subprocess.run(['iconv', '-f', 'UTF-8', '-t', code_page], input=word.encode('utf-8'),
                          capture_output=True, check=True).stdout


def literal(data):
    return '"' + ''.join('\\x%02X' % b for b in data) + '"'


out = ['// Written by make_locale_expected.py with iconv and Python; do not edit.',
       '// {language, weekday or month (1-based), is a month, the name in the language\'s code page}',
       'constexpr ExpectedName kExpectedNames[] = {']
for language, code_page, days, months in NAMES:
    for is_month, words in ((0, days), (1, months)):
        if words is None:
            continue
        for index, word in enumerate(words.split(), 1):
            out.append('    {%d, %d, %d, %s},' % (language, index, is_month, literal(encoded(word, code_page))))
out.append('};')

out.append('// {value, Python\'s format(value, \',\')}')
out.append('constexpr ExpectedGrouping kExpectedGroupings[] = {')
for value in [0, 7, 999, 1000, 12345, 123456, 1234567, 99999999, 1000000000, 2147483647,
              4294967296, 9223372036854775807]:
    out.append('    {%dull, "%s"},' % (value, format(value, ',')))
out.append('};')
open('LocaleExpected.inc', 'w').write('\n'.join(out) + '\n')
