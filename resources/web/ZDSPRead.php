<?php
/* The program's stand-in for the device's web application (see resources/README.md): the value
   store behind the generated web-panel pages. This file answers one parameter's value and holds
   what the other ZDSP scripts share; they include it.

   Layout on the device, from this folder ("cgi/"): the configuration the program uploads in
   "../../conf/" (webserver.conf, password.conf), the pages in "../", the values in "../../data/",
   outside the web root. No text of a request ever becomes part of a path.

   Keys: the device as twelve (up to sixteen) upper-case hex digits, "/", then either
   "MT/MOD/CH/AUX/PARAM" of a DSP line of webserver.conf, or a Kelbrandor target text. Values:
   integers; a target also takes a short text. */

declare(strict_types=1);

const ZDSP_CONF_FOLDER = __DIR__ . '/../../conf';
const ZDSP_DATA_FOLDER = __DIR__ . '/../../data';
const ZDSP_PAGE_FOLDER = __DIR__ . '/..';
const ZDSP_LONGEST_KEY = 160;
const ZDSP_LONGEST_TEXT = 64;
const ZDSP_MODULE_KEY = '/^[0-9A-F]{12,16}\/[0-9]{1,5}\/[0-9]{1,5}\/[0-9]{1,5}\/[0-9]{1,5}\/[0-9]{1,5}$/D';
const ZDSP_TARGET_KEY = '/^[0-9A-F]{12,16}\/[\x21-\x7E][\x20-\x7E]{0,127}$/D';

function zdspAnswer(int $status, array $body): never
{
    http_response_code($status);
    header('Content-Type: application/json; charset=utf-8');
    header('Cache-Control: no-store');
    header('X-Content-Type-Options: nosniff');
    echo json_encode($body, JSON_UNESCAPED_SLASHES | JSON_PARTIAL_OUTPUT_ON_ERROR);
    exit;
}

/** Refuses the request with a log line that says why; the request's texts are not echoed. */
function zdspRefuse(int $status, string $reason): never
{
    error_log('ZDSP ' . basename($_SERVER['SCRIPT_NAME'] ?? '') . ': ' . $reason);
    zdspAnswer($status, ['ok' => false, 'error' => $reason]);
}

function zdspReadConf(string $fileName): string
{
    $path = ZDSP_CONF_FOLDER . '/' . $fileName;
    if (!is_file($path) || filesize($path) > 4 * 1024 * 1024)
        return '';
    $text = file_get_contents($path);
    return $text === false ? '' : $text;
}

/** The parameters of webserver.conf: key => page indexes. */
function zdspParameters(): array
{
    static $parameters = null;
    if ($parameters !== null)
        return $parameters;

    $parameters = [];
    preg_match_all('/<DSP\s([^>]*)>/', zdspReadConf('webserver.conf'), $lines);
    foreach ($lines[1] as $attributeText) {
        preg_match_all('/([A-Z_]+)="([^"]*)"/', $attributeText, $pairs, PREG_SET_ORDER);
        $attributes = [];
        foreach ($pairs as $pair)
            $attributes[$pair[1]] = $pair[2];

        if (!preg_match('/^0x([0-9A-Fa-f]{1,16})$/D', $attributes['DEV'] ?? '', $device))
            continue;
        $parts = [];
        foreach (['MT', 'MOD', 'CH', 'AUX', 'PARAM'] as $name) {
            if (!preg_match('/^[0-9]{1,5}$/D', $attributes[$name] ?? ''))
                continue 2;
            $parts[] = (string) (int) $attributes[$name];
        }
        $deviceText = str_pad(strtoupper($device[1]), 12, '0', STR_PAD_LEFT);
        $key = $deviceText . '/' . implode('/', $parts);

        $pages = [];
        foreach (explode(',', $attributes['PAGE'] ?? '') as $page)
            if (preg_match('/^[0-9]{1,4}$/D', trim($page)))
                $pages[] = (int) trim($page);
        $parameters[$key] = array_values(array_unique(array_merge($parameters[$key] ?? [], $pages)));
    }
    return $parameters;
}

/** The page files that have a password (password.conf); null when the list cannot be read
    whole, and then every page counts as protected. */
function zdspProtectedPages(): ?array
{
    if (!is_file(ZDSP_CONF_FOLDER . '/password.conf'))
        return null;
    $text = zdspReadConf('password.conf');
    $count = preg_match_all('/<PAGE_NAME>([^<>]*)<\/PAGE_NAME>/', $text, $names);
    if ($count !== substr_count($text, '<PAGE>'))
        return null;
    return array_fill_keys($names[1], true);
}

/** Page index => page file, from the object-list script each page loads. */
function zdspPageFiles(): array
{
    static $files = null;
    if ($files !== null)
        return $files;

    $files = [];
    foreach (glob(ZDSP_PAGE_FOLDER . '/*.html') ?: [] as $path) {
        $head = file_get_contents($path, false, null, 0, 16384);
        if ($head !== false && preg_match('/src="javascript\/ZObjectList_([0-9]{1,4})\.js"/', $head, $match))
            $files[(int) $match[1]] = basename($path);
    }
    return $files;
}

/** The page files this browser has logged into (set by the login script). */
function zdspLoggedInPages(): array
{
    if (!isset($_COOKIE[session_name()]) || !preg_match('/^[A-Za-z0-9,-]{16,128}$/D', (string) $_COOKIE[session_name()]))
        return [];
    if (session_status() !== PHP_SESSION_ACTIVE)
        session_start(['read_and_close' => true, 'use_strict_mode' => true]);
    $pages = $_SESSION['ZLoggedInPages'] ?? [];
    return is_array($pages) ? array_fill_keys(array_filter($pages, 'is_string'), true) : [];
}

/** A page may be shown to this browser: it has no password, or the browser logged into it. A page
    no file names counts as protected. */
function zdspPageIsOpen(int $page): bool
{
    $file = zdspPageFiles()[$page] ?? null;
    if ($file === null)
        return false;
    $protected = zdspProtectedPages();
    return ($protected !== null && !isset($protected[$file])) || isset(zdspLoggedInPages()[$file]);
}

/** The page index of the request, or a refusal. */
function zdspRequestedPage(array $source): int
{
    $page = $source['page'] ?? null;
    if (!is_string($page) || !preg_match('/^[0-9]{1,4}$/D', $page))
        zdspRefuse(400, 'malformed page');
    return (int) $page;
}

/** The key of the request, checked against its form, the page and the passwords. */
function zdspRequestedKey(array $source, int $page): string
{
    $key = $source['key'] ?? null;
    if (!is_string($key) || strlen($key) > ZDSP_LONGEST_KEY)
        zdspRefuse(400, 'malformed key');

    if (preg_match(ZDSP_MODULE_KEY, $key)) {
        $pages = zdspParameters()[$key] ?? null;
        if ($pages === null || !in_array($page, $pages, true))
            zdspRefuse(404, 'unknown key');
        foreach ($pages as $shownOn)
            if (zdspPageIsOpen($shownOn))
                return $key;
        zdspRefuse(403, 'login required');
    }
    if (preg_match(ZDSP_TARGET_KEY, $key)) {
        if (!zdspPageIsOpen($page))
            zdspRefuse(403, 'login required');
        return $key;
    }
    zdspRefuse(400, 'malformed key');
}

/** Runs the function with the store locked (shared to read, exclusive to write). The store is
    {"seq": n, "values": {key: {"value": v, "seq": n, "pages": [..]}}}. */
function zdspWithStore(bool $write, callable $use): array
{
    if (!is_dir(ZDSP_DATA_FOLDER) && !@mkdir(ZDSP_DATA_FOLDER, 0700, true) && !is_dir(ZDSP_DATA_FOLDER))
        zdspRefuse(500, 'no data folder');
    $lock = fopen(ZDSP_DATA_FOLDER . '/values.lock', 'c');
    if ($lock === false || !flock($lock, $write ? LOCK_EX : LOCK_SH))
        zdspRefuse(500, 'store busy');

    $path = ZDSP_DATA_FOLDER . '/values.json';
    $store = is_file($path) ? json_decode((string) file_get_contents($path), true) : null;
    if (!is_array($store) || !is_int($store['seq'] ?? null) || !is_array($store['values'] ?? null))
        $store = ['seq' => 0, 'values' => []];

    $result = $use($store);
    if ($write) {
        // A reader never sees half a store: the new one replaces the old in one rename.
        $temporary = $path . '.' . getmypid() . '.tmp';
        $text = json_encode($store, JSON_UNESCAPED_SLASHES);
        if ($text === false || file_put_contents($temporary, $text, LOCK_EX) !== strlen($text)
            || !rename($temporary, $path)) {
            @unlink($temporary);
            flock($lock, LOCK_UN);
            zdspRefuse(500, 'store not written');
        }
    }
    flock($lock, LOCK_UN);
    fclose($lock);
    return $result;
}

/** The values of the store that a page shows, changed after `since`. */
function zdspPageValues(array $store, int $page, int $since): array
{
    $moduleKeys = [];
    foreach (zdspParameters() as $key => $pages)
        if (in_array($page, $pages, true))
            $moduleKeys[$key] = true;

    $values = [];
    foreach ($store['values'] as $key => $record) {
        if (!is_array($record) || ($record['seq'] ?? 0) <= $since)
            continue;
        $onPage = isset($moduleKeys[$key]) || in_array($page, $record['pages'] ?? [], true);
        if ($onPage)
            $values[$key] = $record['value'];
    }
    return $values;
}

function zdspAnswerPageValues(int $page, int $since): void
{
    if (!zdspPageIsOpen($page))
        zdspRefuse(403, 'login required');
    $answer = zdspWithStore(false, function (array $store) use ($page, $since) {
        // A store that was reset since the browser last asked: everything is new to it.
        $from = $since > $store['seq'] ? 0 : $since;
        return ['ok' => true, 'seq' => $store['seq'], 'values' => (object) zdspPageValues($store, $page, $from)];
    });
    zdspAnswer(200, $answer);
}

if (realpath($_SERVER['SCRIPT_FILENAME'] ?? '') === __FILE__) {
    if (($_SERVER['REQUEST_METHOD'] ?? 'GET') !== 'GET')
        zdspRefuse(405, 'GET only');
    $page = zdspRequestedPage($_GET);
    $key = zdspRequestedKey($_GET, $page);
    $answer = zdspWithStore(false, function (array $store) use ($key) {
        $record = $store['values'][$key] ?? null;
        return ['ok' => true, 'seq' => $store['seq'], 'key' => $key,
            'value' => is_array($record) ? $record['value'] : null];
    });
    zdspAnswer(200, $answer);
}
