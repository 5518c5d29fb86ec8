import type { Logger, Plugin } from 'vite';
import { BUILD_PLATFORM } from '../core/config/platform.ts';
import type { BuildRecord } from '../core/config/build.ts';
import { initialScriptGzipBytes } from './initialScriptSize.ts';
import { themeScript } from './themeScript.ts';

/** Where the shell document wants the inline theme script. */
const THEME_SCRIPT_MARK = '<!-- theme script -->';

/**
 * Completes the shell document and the bundle: puts the inline theme script in place, writes
 * "build.json" next to "index.html", and reports the size of the script the document loads first.
 */
export function shellDocumentPlugin(record: BuildRecord): Plugin {
  let logger: Logger | undefined;
  return {
    name: 'tevra-shell-document',
    configResolved(config) {
      logger = config.logger;
    },
    transformIndexHtml: {
      order: 'pre',
      handler(html) {
        if (!html.includes(THEME_SCRIPT_MARK)) {
          throw new Error(`the shell document lacks the mark ${THEME_SCRIPT_MARK}`);
        }
        return html.replace(THEME_SCRIPT_MARK, `<script>${themeScript()}</script>`);
      },
    },
    generateBundle(_options, bundle) {
      this.emitFile({
        type: 'asset',
        fileName: 'build.json',
        source: `${JSON.stringify({ ...record, platform: BUILD_PLATFORM }, null, 2)}\n`,
      });
      const kilobytes = (initialScriptGzipBytes(bundle) / 1024).toFixed(1);
      logger?.info(`initial script (module and its static imports): ${kilobytes} KB gzip`);
    },
  };
}
