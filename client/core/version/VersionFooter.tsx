import { BUILD } from '../config/build';
import { buildTooltip, platformLabel, revisionLabel } from './labels';

/** Which build is running: version, revision and platform, with the build time in the tooltip. */
export function VersionFooter({ className }: { className?: string }) {
  const text = `v${BUILD.version} · ${revisionLabel(BUILD.revision)} · ${platformLabel(navigator.platform)}`;
  return (
    <footer
      className={className ? `version-footer ${className}` : 'version-footer'}
      aria-label="Versão do aplicativo"
      title={buildTooltip(BUILD.revision, BUILD.builtAt)}
    >
      {text}
    </footer>
  );
}
