<?php
/* The program's stand-in for the device's login (see resources/README.md): every button of a site
   master's home page opens a page through this script ("cgi/ZLogin.php?PAGE=<page file>").

   A page without a password in "../../conf/password.conf" is opened at once. A page with one
   asks for it; the right password records the page in this browser's session under
   ZLoggedInPages (which the ZDSP scripts read) and opens it. PAGE must be a page of that list or
   a ".html" file of the web root whose name passes the page-name rule below; nothing else is ever
   opened or redirected to. */

declare(strict_types=1);

require __DIR__ . '/ZDSPRead.php';

/* The one rule for page file names, which the program makes every page's file name pass
   (ZWebPageEntry::ZgetPageFileName): ASCII letters, digits, "_", "-" and "."; a letter, digit or
   "_" first; at most 200 characters before ".html"; and (checked below) no "..". */
const ZLOGIN_PAGE_NAME = '/^[A-Za-z0-9_][A-Za-z0-9_.\-]{0,199}\.html$/D';

/** Page file => password, from the page list; null when the list cannot be read whole (then no
    protected page can be opened). */
function zloginPasswords(): ?array
{
    $text = zdspReadConf('password.conf');
    if ($text === '' && !is_file(ZDSP_CONF_FOLDER . '/password.conf'))
        return [];
    $count = preg_match_all('/<PAGE>\s*<PAGE_NAME>([^<>]*)<\/PAGE_NAME>\s*<PASSWORD>([^<>]*)<\/PASSWORD>\s*<\/PAGE>/',
                            $text, $entries, PREG_SET_ORDER);
    if ($count === false || $count !== substr_count($text, '<PAGE>'))
        return null;
    $passwords = [];
    foreach ($entries as $entry)
        $passwords[html_entity_decode($entry[1], ENT_QUOTES | ENT_XML1, 'UTF-8')] =
            html_entity_decode($entry[2], ENT_QUOTES | ENT_XML1, 'UTF-8');
    return $passwords;
}

function zloginHtml(string $text): string
{
    return htmlspecialchars($text, ENT_QUOTES | ENT_HTML5, 'UTF-8');
}

function zloginForm(int $status, string $page, string $message): never
{
    http_response_code($status);
    header('Content-Type: text/html; charset=utf-8');
    header('Cache-Control: no-store');
    header('X-Content-Type-Options: nosniff');
    header("Content-Security-Policy: default-src 'self'; form-action 'self'");
    echo "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Login</title>\n",
         "<link rel=\"stylesheet\" href=\"../styles/ZHome.css\" />\n</head>\n<body bgcolor=\"black\">\n",
         "<div class=\"ZHeader\">\n<p>", zloginHtml(preg_replace('/\.html$/D', '', $page)), "</p></div>\n",
         "<form class=\"ZLogin\" method=\"post\" action=\"ZLogin.php\">\n",
         "<input type=\"hidden\" name=\"PAGE\" value=\"", zloginHtml($page), "\">\n",
         "<p>", zloginHtml($message), "</p>\n",
         "<input id=\"ZPassword\" type=\"password\" name=\"PASSWORD\" autofocus>\n",
         "<input id=\"ZLoginButton\" type=\"submit\" value=\"Login\">\n</form>\n</body>\n</html>\n";
    exit;
}

function zloginRefuse(int $status, string $reason): never
{
    error_log('ZLogin: ' . $reason);
    http_response_code($status);
    header('Content-Type: text/plain; charset=utf-8');
    header('Cache-Control: no-store');
    echo $reason, "\n";
    exit;
}

function zloginOpen(string $page): never
{
    http_response_code(303);
    header('Cache-Control: no-store');
    header('Location: ../' . rawurlencode($page));
    exit;
}

$method = $_SERVER['REQUEST_METHOD'] ?? 'GET';
if ($method !== 'GET' && $method !== 'POST')
    zloginRefuse(405, 'GET or POST only');
$page = ($method === 'POST' ? $_POST : $_GET)['PAGE'] ?? null;
if (!is_string($page) || !preg_match(ZLOGIN_PAGE_NAME, $page) || str_contains($page, '..'))
    zloginRefuse(400, 'not a page');

$passwords = zloginPasswords();
$listed = $passwords !== null && array_key_exists($page, $passwords);
if (!$listed && !is_file(ZDSP_PAGE_FOLDER . '/' . $page))
    zloginRefuse(404, 'not a page');
if ($passwords === null)
    zloginRefuse(503, 'page list unreadable');
if (!$listed)
    zloginOpen($page);

session_start(['use_strict_mode' => true, 'cookie_httponly' => true, 'cookie_samesite' => 'Strict',
               'cookie_path' => '/']);
$loggedIn = $_SESSION['ZLoggedInPages'] ?? [];
if (!is_array($loggedIn))
    $loggedIn = [];
if (in_array($page, $loggedIn, true))
    zloginOpen($page);

if ($method === 'GET')
    zloginForm(200, $page, 'Password:');

$password = $_POST['PASSWORD'] ?? null;
if (!is_string($password) || !hash_equals($passwords[$page], $password)) {
    // Slows a guessing browser; the password is never logged.
    usleep(200000);
    error_log('ZLogin: wrong password for a page');
    zloginForm(403, $page, 'Wrong password. Password:');
}

session_regenerate_id(true);
$loggedIn[] = $page;
$_SESSION['ZLoggedInPages'] = array_values(array_unique($loggedIn));
session_write_close();
zloginOpen($page);
